// The Qt implementations of the desktop services, as far as they can be
// checked without a person in front of the screen.
#include "../support/widgets/DrawnPixels.h"
#include "platform/qt/BusyCursor.h"
#include "platform/qt/QtAppearance.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFolders.h"
#include "platform/qt/WindowEffects.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orvanel::platform;

TEST(QtFolders, bundleFoldersFollowTheExecutable)
{
    // An executable folder inside a bundle: bundleContents() is its parent, and resources() is
    // "Resources" under that parent.
    QtFolders folders(QStringLiteral("/opt/x/Orvanel.app/Contents/MacOS"));
    EXPECT_EQ(folders.bundleContents(), QStringLiteral("/opt/x/Orvanel.app/Contents"));
    EXPECT_EQ(folders.resources(), QStringLiteral("/opt/x/Orvanel.app/Contents/Resources"));
}

TEST(QtFolders, preferencesFollowXdgConfigHomeElseDotConfig)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    struct Case {
        const char* value;
        QString expected;
    };
    // An absolute value is used as given; an empty or relative value falls back to ".config" under
    // the home folder.
    const Case cases[] = {
        {"/tmp/cfg-here", QStringLiteral("/tmp/cfg-here")},
        {"", QDir::homePath() + QStringLiteral("/.config")},
        {"relative/not/used", QDir::homePath() + QStringLiteral("/.config")},
    };
    for (const Case& c : cases) {
        qputenv("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(QtFolders().preferences(), c.expected) << c.value;
    }
    // The environment is restored so later tests see the variable as it was, unset or not.
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

TEST(QtFolders, everyFolderIsNamed)
{
    // Only checks that each folder has a non-empty path, not which one.
    QtFolders folders;
    EXPECT_FALSE(folders.documents().isEmpty());
    EXPECT_FALSE(folders.applicationData().isEmpty());
    EXPECT_FALSE(folders.temporary().isEmpty());
}

TEST(QtAppearance, darkWhenWindowIsDarkerThanText)
{
    // isDarkPalette compares the window colour with the window text colour: a white window with
    // black text is light, a near-black window with near-white text is dark.
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_FALSE(QtAppearance::isDarkPalette(light));
    EXPECT_TRUE(QtAppearance::isDarkPalette(dark));
}

TEST(QtAppearance, followsPaletteChangesAndReportsOnlySwitches)
{
    const QPalette original = QApplication::palette();
    QPalette light = original;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    // The light palette is set before the QtAppearance is built, so its starting state is light.
    QApplication::setPalette(light);

    QtAppearance appearance;
    int calls = 0;
    // calls counts onChange callbacks; each expectation below checks it after one application-wide
    // palette change.
    appearance.onChange([&] { ++calls; });
    EXPECT_FALSE(appearance.isDark());

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    EXPECT_TRUE(appearance.isDark());
    // Light to dark is one switch and one callback.
    EXPECT_EQ(calls, 1);

    // Another dark palette is no switch.
    dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    EXPECT_EQ(calls, 1);

    // Dark back to light is the second switch.
    QApplication::setPalette(light);
    EXPECT_FALSE(appearance.isDark());
    EXPECT_EQ(calls, 2);
    // The original palette is put back so later tests draw with it.
    QApplication::setPalette(original);
}

TEST(QtDialogs, nameFiltersOfferEachTypeAndAllTogether)
{
    const QList<FileType> types = {{QStringLiteral("Rich Text Format"), {QStringLiteral("rtf")}},
                                   {QStringLiteral("Text"), {QStringLiteral("txt")}}};
    // With two types, the first filter is "Lists", combining every extension in lower and upper
    // case; then one filter per type, all joined by ";;".
    EXPECT_EQ(QtDialogs::nameFilters(types),
              QStringLiteral("Lists (*.rtf *.RTF *.txt *.TXT);;Rich Text Format (*.rtf *.RTF);;"
                             "Text (*.txt *.TXT)"));
    // With a single type there is no combined "Lists" entry.
    EXPECT_EQ(QtDialogs::nameFilters({types.first()}), QStringLiteral("Rich Text Format (*.rtf *.RTF)"));
}

TEST(QtDialogs, suggestedSaveNameStaysInTheStartFolder)
{
    // fileNameFrom replaces each forward slash with "-", leaves backslashes and a leading dot
    // alone, and gives an empty name for "." and "..".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Groceries"), QStringLiteral("Groceries")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("..-..-etc-passwd")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a-b\\c")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("."), QString()},
        {QStringLiteral(".."), QString()},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(fileNameFrom(given), expected) << given.toStdString();
}

TEST(QtDesktop, refusesWhatIsNotAWebPageOrAFile)
{
    QtDesktop desktop;
    // A file address and text that is no address are both refused, and openWebAddress returns
    // false.
    EXPECT_FALSE(desktop.openWebAddress(QStringLiteral("file:///bin/sh")));
    EXPECT_FALSE(desktop.openWebAddress(QStringLiteral("not an address")));
    int failures = 0;
    desktop.openDocument(QStringLiteral("/no/such/orvanel.pdf"), [&] { ++failures; });
    QTemporaryDir folder;
    desktop.openDocument(folder.path(), [&] { ++failures; }); // a folder is no document
    // Both failure callbacks ran before openDocument returned, since the count is read at once
    // with no event processing.
    EXPECT_EQ(failures, 2);
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// The desktop's opener is found on the PATH; a stand-in answers as xdg-open
// does: 0 when a program took the document, 3 when none could.
TEST(QtDesktop, aDocumentNoProgramCouldShowIsReportedAsFailed)
{
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("help.pdf"));
    QFile pdf(document);
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    const QByteArray path = qgetenv("PATH");
    struct Case {
        const char* exit;
        bool fails;
    };
    for (const Case c : {Case{"exit 3", true}, Case{"exit 0", false}}) {
        QFile opener(folder.filePath(QStringLiteral("xdg-open")));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write(QByteArray("#!/bin/sh\n[ \"$1\" = \"") + document.toUtf8() + "\" ] || exit 9\n" + c.exit + "\n");
        opener.close();
        opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // PATH holds only the temporary folder while openDocument runs and is restored right
        // after, so the opener is looked up during that call.
        qputenv("PATH", folder.path().toUtf8());
        QtDesktop desktop;
        bool failed = false;
        desktop.openDocument(document, [&] { failed = true; });
        qputenv("PATH", path);
        QElapsedTimer waited;
        waited.start();
        // Long enough for the stand-in to end and be heard.
        while (waited.elapsed() < 2000 && !failed)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // With "exit 3" the failure callback must run within the two seconds; with "exit 0" it
        // must not run at all.
        EXPECT_EQ(failed, c.fails) << c.exit;
    }
}
#endif

TEST(WindowEffects, translucentWhereTheDesktopComposites)
{
    struct Case {
        const char* platform;
        bool compositor;
        bool composites;
        bool asked;
    };
    // Wayland, Cocoa and Windows composite without asking; xcb asks and follows the answer;
    // offscreen, minimal and vnc never composite and never ask, even when the answer would be yes.
    const Case cases[] = {
        {"wayland", false, true, false},   {"wayland-egl", false, true, false}, {"cocoa", false, true, false},
        {"windows", false, true, false},   {"xcb", true, true, true},           {"xcb", false, false, true},
        {"offscreen", true, false, false}, {"minimal", true, false, false},     {"vnc", true, false, false},
    };
    for (const Case& c : cases) {
        bool asked = false;
        // The lambda stands for the compositor query, and asked records whether desktopComposites
        // called it.
        const bool composites = desktopComposites(QString::fromLatin1(c.platform), [&] {
            asked = true;
            return c.compositor;
        });
        EXPECT_EQ(composites, c.composites) << c.platform << " " << c.compositor;
        EXPECT_EQ(asked, c.asked) << c.platform;
    }
    EXPECT_FALSE(desktopComposites()); // these tests run offscreen
}

namespace {

// A window of the size of the About window with a label and a filled control.
struct SampleWindow {
    QWidget window;
    QLabel* label;
    QPushButton* button;
    // The label and button are children of the window, which deletes them along with itself.
    explicit SampleWindow(const QPalette& palette)
    {
        window.setPalette(palette);
        window.resize(272, 120);
        label = new QLabel(QStringLiteral("Orvanel v3.4.7 XXXXXXXX"), &window);
        label->setGeometry(10, 10, 250, 30);
        QFont font = label->font();
        font.setPixelSize(20);
        font.setBold(true);
        label->setFont(font);
        button = new QPushButton(QStringLiteral("OK"), &window);
        button->setGeometry(10, 60, 80, 30);
        // The button paints its own opaque background, which the translucency test reads back.
        button->setAutoFillBackground(true);
    }
    // Shows the window, lets pending events run so it is laid out and painted, then grabs it;
    // converting to ARGB32 makes alpha and colour read the same way on every pixel.
    QImage picture()
    {
        window.show();
        QApplication::processEvents();
        return orvanel::testing::drawnPixels(&window).convertToFormat(QImage::Format_ARGB32);
    }
};

// A dark palette with its own window, text and button colours, so the checks below run against
// both a light and a dark palette.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2D));
    palette.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xEA));
    palette.setColor(QPalette::Button, QColor(0x3A, 0x3A, 0x3C));
    palette.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xEA));
    return palette;
}

// The strongest lightness difference between the label's pixels and the window colour.
int textContrast(const QImage& picture, const QRect& area, const QColor& background)
{
    // QRect's right() and bottom() are inclusive, so the loops use <=. With the dark palette, the
    // window's lightness is about 44 and its text's about 233, so strong text pixels differ by
    // close to 189.
    int contrast = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            contrast = std::max(contrast, std::abs(picture.pixelColor(x, y).lightness() - background.lightness()));
    return contrast;
}

} // namespace

TEST(WindowEffects, withoutACompositorTheWindowStaysOpaqueInItsWindowColour)
{
    for (const QPalette& palette : {QApplication::palette(), darkPalette()}) {
        SampleWindow sample(palette);
        // On the offscreen platform nothing composites; the material number 3 is still recorded on
        // the window.
        makeTranslucent(&sample.window, 3); // offscreen: nothing composites
        EXPECT_EQ(translucencyMaterial(&sample.window), 3);
        const QImage picture = sample.picture();
        // Three pixels in from the bottom-right corner lies outside the label and the button, so
        // it shows only the window background.
        const QColor corner = picture.pixelColor(picture.width() - 3, picture.height() - 3);
        EXPECT_EQ(corner.alpha(), 255);
        EXPECT_EQ(corner.rgb(), palette.color(QPalette::Window).rgb()); // never black
    }
}

TEST(WindowEffects, whereTheDesktopCompositesTheBackgroundIsSemiOpaqueAndTheControlsOpaque)
{
    for (const QPalette& palette : {QApplication::palette(), darkPalette()}) {
        SampleWindow sample(palette);
        // With the extra true argument, the window is drawn translucent even on the offscreen
        // platform, as the semi-opaque corner checked below shows.
        makeTranslucent(&sample.window, 8, true);
        const QImage picture = sample.picture();
        const QColor corner = picture.pixelColor(picture.width() - 3, picture.height() - 3);
        // The corner's alpha is within 0.01 of kTranslucentBackgroundAlpha, and each colour
        // channel is within 2 of the window colour, allowing for rounding in blending.
        EXPECT_NEAR(corner.alphaF(), kTranslucentBackgroundAlpha, 0.01);
        EXPECT_NEAR(corner.red(), palette.color(QPalette::Window).red(), 2);
        EXPECT_NEAR(corner.green(), palette.color(QPalette::Window).green(), 2);
        EXPECT_NEAR(corner.blue(), palette.color(QPalette::Window).blue(), 2);
        // The button spans x 10 to 89, so 30 pixels right of its centre (about 49) is still on the
        // button, which must be fully opaque.
        EXPECT_EQ(picture.pixelColor(sample.button->geometry().center() + QPoint(30, 0)).alpha(), 255);
        // The label's text stands out from the window colour in either palette.
        EXPECT_GT(textContrast(picture, sample.label->geometry(), palette.color(QPalette::Window)), 120);
    }
}

TEST(WindowEffects, aWindowAlreadyOnScreenStaysOpaque)
{
    // The window is shown before makeTranslucent is called; the material is still recorded, but
    // the window stays opaque.
    SampleWindow sample(QApplication::palette());
    sample.window.show();
    QApplication::processEvents();
    makeTranslucent(&sample.window, 3, true);
    EXPECT_EQ(translucencyMaterial(&sample.window), 3);
    const QImage picture = sample.picture();
    EXPECT_EQ(picture.pixelColor(picture.width() - 3, picture.height() - 3).alpha(), 255);
}

TEST(BusyCursor, restoresTheCursorWhenWorkThrows)
{
    try {
        BusyCursor busy;
        // While a BusyCursor is alive an override cursor is set; the throw unwinds its destructor,
        // which must remove it.
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

namespace {

// What the save panel put on the screen, read while it is up; then the panel
// is answered with `choice`: cancelled when there is none, Save pressed on the
// name as shown when it is empty, else that file chosen. A question the panel
// asks on the way (replace a file?) is recorded and answered Yes.
struct ShownPanel {
    QString windowTitle;
    QStringList visibleLabels;
    QStringList nameFilters;
    QString selectedName;
    bool saveMode = false;
    // Text of each message box that rose over the panel, in order.
    QStringList questions;
};

// The modal savePanel call blocks in its own event loop, so a 10 ms timer started beforehand is
// what inspects and answers the panel from inside that loop.
ShownPanel runSavePanel(const SavePanel& panel, const std::optional<QString>& choice, std::optional<QString>& answer)
{
    ShownPanel shown;
    bool answered = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Message boxes are handled first, since a question raised by Save becomes the active
        // modal widget above the file dialog.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.questions << box->text();
            if (QAbstractButton* yes = box->button(QMessageBox::Yes))
                yes->click();
            else
                box->reject();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // If the dialog is still showing after it was answered, Save entered a folder instead of
        // saving, and the panel is cancelled to end the call.
        if (answered) {
            // Still up after Save: it went into a folder.
            dialog->reject();
            return;
        }
        answered = true;
        shown.windowTitle = dialog->windowTitle();
        // Only visible labels with text are kept, so the prompt can be found among them.
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisible() && !label->text().isEmpty())
                shown.visibleLabels << label->text();
        shown.nameFilters = dialog->nameFilters();
        if (auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            shown.selectedName = nameEdit->text();
        shown.saveMode = dialog->acceptMode() == QFileDialog::AcceptSave;
        // With no choice, the panel is read and then cancelled.
        if (!choice) {
            dialog->reject();
            return;
        }
        // Typed into the name field, as a user would: selectFile() races the
        // panel's folder listing, which can put the suggested name back.
        if (!choice->isEmpty())
            if (auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                nameEdit->setText(*choice);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        // Pressed once this call is over, so that a question it raises meets the next call.
        if (save)
            QTimer::singleShot(0, save, &QPushButton::click);
    });
    poll.start();
    // answer is the result of savePanel itself: the chosen path, or nullopt when the panel was
    // cancelled.
    answer = QtDialogs().savePanel(panel);
    return shown;
}

} // namespace

// A window manager's title bar is as wide as the box, less its buttons: the
// box leaves room for its title in a large bold title font and for three
// buttons of 40 pixels, however short its message.
TEST(QtDialogs, aMessageBoxIsWideEnoughForItsTitle)
{
    // A display name is set so that each box has a title to measure.
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanel"));
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The assumed title-bar font: the application font, bold, at 1.5 times its point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    struct Shown {
        QString title;
        int width = 0;
    };
    // Same polling pattern as runSavePanel: it records the title and frame width of the first
    // visible message box, then rejects it.
    auto shownBy = [](const std::function<void()>& show) {
        Shown shown;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown = {box->windowTitle(), box->frameGeometry().width()};
            box->reject();
        });
        poll.start();
        show();
        return shown;
    };
    const Shown message = shownBy([] { QtDialogs().showMessage(QStringLiteral("Saved")); });
    const Shown question = shownBy([] {
        QtDialogs().confirm(
            {QStringLiteral("Empty Database"), QStringLiteral("Sure?"), QStringLiteral("Yes."), Answer::No});
    });
    const Shown warning = shownBy([] { QtDialogs::showWarning(nullptr, QStringLiteral("Failed")); });
    for (const Shown& shown : {message, question, warning}) {
        ASSERT_FALSE(shown.title.isEmpty());
        // For example, a title 180 pixels wide in the title font needs a box at least 300 pixels
        // wide.
        EXPECT_GE(shown.width, QFontMetrics(titleFont).horizontalAdvance(shown.title) + 3 * 40)
            << qPrintable(shown.title);
    }
}

TEST(QtDialogs, savePanelShowsItsTitlePromptTypeAndSuggestedName)
{
    QTemporaryDir folder;
    SavePanel panel;
    panel.startFolder = folder.path();
    panel.prompt = QStringLiteral("Select the Folder and Filename to save the Sorted List");
    panel.title = QStringLiteral("Save Sorted List As");
    panel.types = {FileType{QStringLiteral("Text File (*.txt)"), {QStringLiteral("txt")}}};
    panel.suggestedName = QStringLiteral("Books");

    std::optional<QString> answer;
    const QString chosen = folder.path() + QStringLiteral("/books.txt");
    // The full path is typed into the name field, so the answer must be exactly that path.
    const ShownPanel shown = runSavePanel(panel, chosen, answer);
    EXPECT_EQ(shown.windowTitle, panel.title);
    EXPECT_TRUE(shown.visibleLabels.contains(panel.prompt)) << qPrintable(shown.visibleLabels.join(" | "));
    EXPECT_EQ(shown.nameFilters, QStringList{QStringLiteral("Text File (*.txt)")});
    EXPECT_EQ(shown.selectedName, QStringLiteral("Books"));
    EXPECT_TRUE(shown.saveMode);
    EXPECT_EQ(answer, std::optional<QString>(chosen));

    // Cancelling the same panel yields nullopt.
    runSavePanel(panel, std::nullopt, answer);
    EXPECT_EQ(answer, std::nullopt);
}

TEST(QtDialogs, savePanelShowsTheSuggestedNameAsGivenAndSavesUnderIt)
{
    // Only a slash and NUL, which no file name holds, are replaced, and "."
    // and "..", which name folders, are not offered. The file gets the type's
    // extension (see below).
    struct Case {
        QString suggested;
        QString shown;
    };
    // The case "  ..  " has spaces around the dots, so it is no folder name and is shown as given;
    // only the bare ".." is refused.
    const Case cases[] = {
        {QStringLiteral("  My List  "), QStringLiteral("  My List  ")},
        {QStringLiteral(".hidden"), QStringLiteral(".hidden")},
        {QStringLiteral("  ..  "), QStringLiteral("  ..  ")},
        {QStringLiteral("a\\b\tc"), QStringLiteral("a\\b\tc")},
        {QStringLiteral("My \"Best\" List"), QStringLiteral("My \"Best\" List")},
        {QStringLiteral("~"), QStringLiteral("~")},
        {QStringLiteral("~root"), QStringLiteral("~root")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("..-..-etc-passwd")},
        {QStringLiteral("nul") + QChar(0) + QStringLiteral("here"), QStringLiteral("nul-here")},
        {QStringLiteral(".."), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suggested.toStdString());
        QTemporaryDir folder;
        SavePanel panel;
        panel.startFolder = folder.path();
        panel.title = QStringLiteral("Save Sorted List As");
        panel.types = {FileType{QStringLiteral("Text File (*.txt)"), {QStringLiteral("txt")}}};
        panel.suggestedName = c.suggested;

        std::optional<QString> answer;
        // An empty choice presses Save on whatever name the panel shows.
        const ShownPanel shown = runSavePanel(panel, QString(), answer);
        EXPECT_EQ(shown.selectedName, c.shown);
        // With no name shown there is nothing to save under, so the panel ends cancelled.
        if (c.shown.isEmpty())
            EXPECT_EQ(answer, std::nullopt);
        else
            EXPECT_EQ(answer,
                      std::optional<QString>(folder.path() + QLatin1Char('/') + c.shown + QStringLiteral(".txt")));
        // The folder is fresh, so no replace question may appear.
        EXPECT_TRUE(shown.questions.isEmpty()) << qPrintable(shown.questions.join(QLatin1Char('|')));
    }
}

// A file is saved with an extension of the panel's type, so that an open
// panel of that type shows it: a name without one gets it, whether typed or
// suggested, the name shown stays as it was given, and a name that has it
// keeps its own. A dot elsewhere in the name is no extension of the type.
TEST(QtDialogs, savePanelSavesUnderAnExtensionOfItsType)
{
    struct Case {
        const char* suggested;
        const char* typed; // empty: the suggested name is accepted as shown
        const char* saved;
    };
    // "Notes.TXT" and "list.Txt" keep their names, so the type's extension is matched regardless
    // of case; "report.rtf" gets ".txt" added because ".rtf" is not this type's extension.
    const Case cases[] = {
        {"My Book Club: 2024/25 picks", "", "My Book Club: 2024-25 picks.txt"},
        {"v1.2 notes", "", "v1.2 notes.txt"},
        {"Notes.TXT", "", "Notes.TXT"},
        {"My \"Best\" List", "", "My \"Best\" List.txt"},
        {"Books", "notes", "notes.txt"},
        {"Books", "v1.2 notes", "v1.2 notes.txt"},
        {"Books", "list.txt", "list.txt"},
        {"Books", "list.Txt", "list.Txt"},
        {"Books", "report.rtf", "report.rtf.txt"},
        {"Books", ".hidden", ".hidden.txt"},
        {"", "picks", "picks.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SCOPED_TRACE(c.suggested);
        QTemporaryDir folder;
        SavePanel panel;
        panel.startFolder = folder.path();
        panel.title = QStringLiteral("Save Sorted List As");
        panel.types = {FileType{QStringLiteral("Text File (*.txt)"), {QStringLiteral("txt")}}};
        panel.suggestedName = QString::fromUtf8(c.suggested);

        std::optional<QString> answer;
        const ShownPanel shown = runSavePanel(panel, QString::fromUtf8(c.typed), answer);
        // Whatever is typed, the name shown first is always the suggested name passed through
        // fileNameFrom.
        EXPECT_EQ(shown.selectedName, fileNameFrom(panel.suggestedName));
        EXPECT_EQ(answer, std::optional<QString>(folder.path() + QLatin1Char('/') + QString::fromUtf8(c.saved)));
        EXPECT_TRUE(shown.questions.isEmpty()) << qPrintable(shown.questions.join(QLatin1Char('|')));
    }
}

// The file about to be replaced is the one with the extension, and the
// question names it.
TEST(QtDialogs, savePanelAsksBeforeReplacingTheFileWithTheExtension)
{
    QTemporaryDir folder;
    QFile existing(folder.path() + QStringLiteral("/v1.2 notes.txt"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    SavePanel panel;
    panel.startFolder = folder.path();
    panel.title = QStringLiteral("Save Sorted List As");
    panel.types = {FileType{QStringLiteral("Text File (*.txt)"), {QStringLiteral("txt")}}};
    // The existing file is reached once through the suggested name and once through a typed name,
    // neither of which carries the extension.
    for (const auto& [suggested, typed] : {std::pair{"v1.2 notes", ""}, std::pair{"Books", "v1.2 notes"}}) {
        SCOPED_TRACE(typed);
        panel.suggestedName = QString::fromUtf8(suggested);
        std::optional<QString> answer;
        const ShownPanel shown = runSavePanel(panel, QString::fromUtf8(typed), answer);
        // runSavePanel answers the one question Yes, so the answer is the existing file's path.
        ASSERT_EQ(shown.questions.size(), 1);
        EXPECT_TRUE(shown.questions[0].startsWith(QStringLiteral("v1.2 notes.txt already exists")))
            << qPrintable(shown.questions[0]);
        EXPECT_EQ(answer, std::optional<QString>(existing.fileName()));
    }
}

TEST(QtDialogs, savePanelStartsInTheNearestFolderThatExists)
{
    // An account without a Documents folder: the panel opens in the folder above.
    QTemporaryDir home;
    SavePanel panel;
    // The Documents folder is never created, so the panel must fall back to the temporary home
    // folder.
    panel.startFolder = home.path() + QStringLiteral("/Documents");
    panel.suggestedName = QStringLiteral("  My List  ");
    std::optional<QString> answer;
    const ShownPanel shown = runSavePanel(panel, QString(), answer);
    EXPECT_EQ(shown.selectedName, panel.suggestedName);
    // The name is saved as shown, spaces included; with no types given, no extension is added.
    EXPECT_EQ(answer, std::optional<QString>(home.path() + QStringLiteral("/  My List  ")));
}

TEST(QtDialogs, openPanelStartsInTheNearestFolderThatExistsWithNoNameTyped)
{
    QTemporaryDir home;
    OpenPanel panel;
    panel.startFolder = home.path() + QStringLiteral("/Documents");
    panel.prompt = QStringLiteral("Select a file");
    QString shownFolder;
    // A sentinel value, so the check can tell a name field that was never found from one left
    // empty.
    QString typedName = QStringLiteral("(not shown)");
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        shownFolder = dialog->directory().absolutePath();
        if (auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            typedName = nameEdit->text();
        dialog->reject();
    });
    poll.start();
    EXPECT_EQ(QtDialogs().openPanel(panel), std::nullopt);
    // Both sides go through absolutePath so that the two folders are compared in the same form.
    EXPECT_EQ(shownFolder, QDir(home.path()).absolutePath());
    EXPECT_EQ(typedName, QString());
}

TEST(QtDialogs, savePanelKeepsASuggestedNameThatIsAlsoThere)
{
    QTemporaryDir folder;
    // A folder named Projects sits beside the file named by the second suggestion.
    QDir(folder.path()).mkdir(QStringLiteral("Projects"));
    QFile existing(folder.path() + QStringLiteral("/My \"Best\" List"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    SavePanel panel;
    panel.startFolder = folder.path();
    panel.title = QStringLiteral("Save Sorted List As");

    // A folder of that name: the name is offered all the same, in the start folder.
    std::optional<QString> answer;
    panel.suggestedName = QStringLiteral("Projects");
    // The panel is cancelled, because only the name shown matters in this case.
    ShownPanel shown = runSavePanel(panel, std::nullopt, answer);
    EXPECT_EQ(shown.selectedName, QStringLiteral("Projects"));

    // A file of that name: the panel asks before it is replaced, naming it.
    panel.suggestedName = QStringLiteral("My \"Best\" List");
    shown = runSavePanel(panel, QString(), answer);
    EXPECT_EQ(shown.selectedName, panel.suggestedName);
    ASSERT_EQ(shown.questions.size(), 1);
    // The question starts with the suggested name; with no types there is no extension to add.
    EXPECT_TRUE(shown.questions[0].startsWith(panel.suggestedName)) << qPrintable(shown.questions[0]);
    EXPECT_EQ(answer, std::optional<QString>(existing.fileName()));
}
