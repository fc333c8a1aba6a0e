// The Preferences window: its layout and texts, the options it holds, its
// three buttons and the colours of its switches.
#include "sorting/widgets/preferencesWindow.h"
#include "../../support/widgets/DrawnPixels.h"
#include "platform/pane/ListPane.h"
#include "platform/qt/WindowEffects.h"
#include "sorting/widgets/CustomSwitch.h"

#include "../../support/CaptionChecks.h"
#include "../../support/FakeDialogs.h"
#include "../../support/FakeServices.h"
#include "../../support/ShownLines.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <stdexcept>

using orvanel::sorting::CustomSwitch;
using orvanel::sorting::preferencesWindow;
using orvanel::sorting::SortOptions;
using orvanel::testing::shownLines;

namespace {

// Builds a fresh window for each test over a fake dialogs service and a fake appearance, so tests
// can read the recorded messages and flip the dark setting. The window is declared last, so it is
// destroyed before the fakes that services points at.
class PreferencesWindowTest : public ::testing::Test {
protected:
    PreferencesWindowTest()
    {
        // services must point at the fakes before the window is made, since its constructor takes
        // them.
        services.dialogs = &dialogs;
        services.appearance = &appearance;
        window = std::make_unique<preferencesWindow>(services);
    }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        // findChild searches all descendants by object name; a missing control records a non-fatal
        // failure naming it and yields null.
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    CustomSwitch* switchNamed(const char* name) const { return control<CustomSwitch>(name); }
    orvanel::platform::ListPane* prefixes() const { return control<orvanel::platform::ListPane>("ignoreprefix"); }
    // QPushButton::click emits clicked at once, so the button's action has run when press returns.
    void press(const char* name) const { control<QPushButton>(name)->click(); }

    orvanel::testing::FakeDialogs dialogs;
    orvanel::testing::FakeAppearance appearance;
    orvanel::platform::Services services;
    std::unique_ptr<preferencesWindow> window;
};

// switchNames and tracksDrawnIn both follow this order, so their lists compare equal only when
// every switch passes.
const char* const kSwitches[] = {"accentsort",   "smartsort", "addalphaheader",
                                 "groupnumbers", "checkdups", "addindexno"};

QStringList switchNames()
{
    QStringList names;
    for (const char* name : kSwitches)
        names << QString::fromLatin1(name);
    return names;
}

// What assistive technology is told about a control.
QString spokenDescription(QWidget& widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible ? accessible->text(QAccessible::Description) : QString();
}

// The switches that, set on or off and drawn, show a track of the colour.
QStringList tracksDrawnIn(preferencesWindow& window, bool on, const QColor& colour)
{
    // For each switch found, sets it on or off, draws it and counts exact RGB matches; a switch
    // missing from the window is skipped, and each one is left in the state set here.
    QStringList names;
    for (const char* name : kSwitches) {
        auto* control = window.findChild<CustomSwitch*>(QString::fromLatin1(name));
        if (!control)
            continue;
        control->setValue(on);
        const QImage image = orvanel::testing::drawnPixels(control);
        int pixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                pixels += image.pixelColor(x, y).rgb() == colour.rgb();
        // Over 200 of a switch's pixels in the colour means its track is drawn in it, not only an
        // edge or a dot.
        if (pixels > 200)
            names << QString::fromLatin1(name);
    }
    return names;
}

} // namespace

TEST_F(PreferencesWindowTest, windowIsAFixedTitledDialogWithoutCloseButton)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Preferences"));
    // Equal minimum and maximum fix the size at 600x426, so the window can't be resized.
    EXPECT_EQ(window->size(), QSize(600, 426));
    EXPECT_EQ(window->minimumSize(), QSize(600, 426));
    EXPECT_EQ(window->maximumSize(), QSize(600, 426));
    const Qt::WindowFlags flags = window->windowFlags();
    // CustomizeWindowHint lets each title-bar button be chosen on its own; with the close,
    // maximise, minimise and full-screen hints all off, the title bar offers none of them.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
    EXPECT_EQ(orvanel::platform::translucencyMaterial(window.get()), 3);
}

TEST_F(PreferencesWindowTest, everyControlSitsWhereTheLayoutPutsIt)
{
    // name, window rectangle, tab (-1 = on the window), text ("" = none checked)
    struct Row {
        const char* name;
        QRect rect;
        int tab;
        const char* text;
    };
    const Row rows[] = {
        {"TabPanel1", {9, 0, 582, 381}, -2, ""},
        {"Label1", {26, 55, 116, 20}, 0, "Enable Smart Sort"},
        {"smartsort", {206, 55, 100, 20}, 0, ""},
        {"Label2",
         {29, 112, 542, 19},
         0,
         "Group and Add Alphabetic Headers to Each Group. Will Not Work with No Sort Option"},
        {"Label3", {26, 94, 175, 20}, 0, "Add Alphabetical Headers"},
        {"addalphaheader", {206, 94, 100, 20}, 0, ""},
        {"Label4",
         {29, 73, 542, 20},
         0,
         "Treat Non-Padded Numbers as Equal to Padded Numbers (ie Sort 10 1 5 to 1 5 10)"},
        {"ignoreprefix", {17, 38, 565, 311}, 1, ""},
        {"spiltby", {455, 340, 116, 18}, 0, ""},
        {"PushButton2", {260, 352, 80, 20}, 1, "Clear List"},
        {"Label5", {26, 134, 163, 20}, 0, "Group 0-9 Together"},
        {"groupnumbers", {206, 134, 100, 20}, 0, ""},
        {"Label6",
         {29, 152, 542, 19},
         0,
         "Group All Numbers as a Single Group. This option is disabled when No Sort Option is Used"},
        {"Label7", {26, 173, 163, 20}, 0, "Remove Duplicates"},
        {"checkdups", {206, 173, 100, 20}, 0, ""},
        {"Label8", {29, 191, 542, 19}, 0, "Remove All Duplicate Entries"},
        {"Label9", {26, 212, 163, 20}, 0, "Add Index Number"},
        {"addindexno", {206, 212, 100, 20}, 0, ""},
        {"Label10", {29, 230, 542, 19}, 0, "Add Index Number (eg 1. text) to Each Entry"},
        {"Label11", {26, 252, 163, 20}, 0, "Case Change"},
        {"Label12", {29, 270, 542, 19}, 0, "Change the Case of All the Entries"},
        {"casechange", {206, 251, 351, 20}, 0, ""},
        {"emptydatabase", {194, 119, 203, 20}, 2, "Empty Database"},
        {"Label15", {26, 294, 180, 20}, 0, "Accented Character Sort"},
        {"accentsort", {206, 294, 100, 20}, 0, ""},
        {"Label16", {29, 314, 542, 20}, 0, "Sort Accented Characters Natively such as \u00C0 \u0152"},
        {"Label13", {394, 328, 163, 20}, 0, "Sort By"},
        {"PushButton1", {260, 393, 80, 20}, -1, "OK"},
        {"Label14", {370, 362, 542, 19}, -1, "Treat Each Entry as a Line or Paragraph"},
    };
    int count = 0;
    for (const Row& row : rows) {
        // A missing name has already failed inside control; skipping it leaves count short of 29.
        QWidget* widget = control(row.name);
        if (!widget)
            continue;
        ++count;
        // Every control, tab-page ones included, is a direct child of the window, so each
        // rectangle is in window coordinates.
        EXPECT_EQ(widget->parentWidget(), window.get()) << row.name;
        // A title label's box runs on to a gap before its switch (x 206): a
        // wider font than the layout's has room, and no title touches it.
        if (QString::fromLatin1(row.name).startsWith(QLatin1String("Label")) && row.rect.height() == 20
            && row.rect.x() == 26) {
            EXPECT_EQ(widget->pos(), row.rect.topLeft()) << row.name;
            EXPECT_EQ(widget->height(), row.rect.height()) << row.name;
            // Only labels at x 26 and height 20 are titles. Label3 is laid out 175 wide, so it
            // must shrink to at least min(175, 172) = 172 and end by x 198, that is 172 or 173
            // wide; Label1 at 116 must stay at least 116 wide.
            EXPECT_GE(widget->width(), std::min(row.rect.width(), 206 - 8 - 26)) << row.name;
            EXPECT_LE(widget->geometry().right(), 206 - 8) << row.name;
        } else {
            EXPECT_EQ(widget->geometry(), row.rect) << row.name;
        }
        const QString text = QString::fromUtf8(row.text);
        if (text.isEmpty())
            continue;
        // Text is checked only on labels and push buttons; other rows carry an empty text.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), text) << row.name;
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), text) << row.name;
        }
    }
    // 29 is the number of rows, so every control was found.
    EXPECT_EQ(count, 29);

    auto* tabs = control<QTabWidget>("TabPanel1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Settings"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Ignore Prefix List"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Database"));
    EXPECT_EQ(tabs->currentIndex(), 0);

    // Each control belongs to its tab: a control that shows at all shows
    // with its own tab only, or with every tab when it sits on the window.
    window->show();
    for (const Row& row : rows) {
        QWidget* widget = control(row.name);
        if (!widget || row.tab < -1)
            continue;
        QList<int> shownWith;
        for (int tab = 0; tab < tabs->count(); ++tab) {
            // Switching the current tab shows that page's controls; the loop records every tab on
            // which the control is visible.
            tabs->setCurrentIndex(tab);
            if (widget->isVisible())
                shownWith << tab;
        }
        if (shownWith.isEmpty()) {
            // Only the "Sort By" line is never shown.
            const QByteArray name(row.name);
            // Only the three Sort By controls may be hidden on all three tabs.
            EXPECT_TRUE(name == "spiltby" || name == "Label13" || name == "Label14") << row.name;
            continue;
        }
        // A window-level control must show with all three tabs; any other with its own tab only.
        EXPECT_EQ(shownWith, row.tab == -1 ? (QList<int>{0, 1, 2}) : QList<int>{row.tab}) << row.name;
    }
    // Returns to the first tab, as the window started.
    tabs->setCurrentIndex(0);
}

// Uses no fixture: for each font size it builds its own window with only a fake dialogs service.
TEST(PreferencesWindowCaptions, fitTheirBoxesAtCommonDesktopFontSizes)
{
    // 0: the font the tests start with; 11 pt is GNOME's default.
    for (const int points : {0, 11, 12}) {
        SCOPED_TRACE(points);
        // A size of 0 leaves the starting font; the size is restored at the end of each pass,
        // after the window, declared later, is destroyed.
        orvanel::testing::ApplicationFontSize desktopFont(points);
        orvanel::testing::FakeDialogs dialogs;
        orvanel::platform::Services services;
        services.dialogs = &dialogs;
        preferencesWindow window(services);

        for (QWidget* control : window.findChildren<QWidget*>()) {
            // Direct children only, which per the layout test covers every label and button on the
            // tab pages too.
            if (control->parentWidget() != &window)
                continue;
            if (qobject_cast<QLabel*>(control) || qobject_cast<QPushButton*>(control)) {
                // captionOverflow gives an empty string when the text fits, else a description
                // that the failure then prints.
                EXPECT_EQ(orvanel::testing::captionOverflow(control), std::string());
            }
        }

        // The titles of the seven rows: one size, and each clear of its control.
        const std::pair<const char*, const char*> rows[] = {
            {"Label1", "smartsort"},  {"Label3", "addalphaheader"}, {"Label5", "groupnumbers"}, {"Label7", "checkdups"},
            {"Label9", "addindexno"}, {"Label11", "casechange"},    {"Label15", "accentsort"},
        };
        QList<int> sizes;
        for (const auto& [title, control] : rows) {
            auto* label = window.findChild<QLabel*>(QString::fromLatin1(title));
            auto* beside = window.findChild<QWidget*>(QString::fromLatin1(control));
            ASSERT_TRUE(label && beside) << title;
            // QFontInfo gives the pixel size the label's font resolves to, so titles set in points
            // must still end at one size.
            sizes << QFontInfo(label->font()).pixelSize();
            const int textRight = label->x() + QFontMetrics(label->font()).horizontalAdvance(label->text());
            // The text ends at the label's x plus its advance; it must stop over 4 pixels short of
            // the control, e.g. text 100 wide from x 26 ends at 126, which clears a control at
            // 206.
            EXPECT_LT(textRight + 4, beside->x()) << title;
        }
        for (int size : sizes)
            EXPECT_EQ(size, sizes.first());
    }
}

TEST_F(PreferencesWindowTest, popUpsOfferTheirRowsInOrder)
{
    // Collects the item texts in index order, which is the order the pop-up shows them.
    auto rows = [](QComboBox* popup) {
        QStringList texts;
        for (int i = 0; i < popup->count(); ++i)
            texts << popup->itemText(i);
        return texts;
    };
    EXPECT_EQ(rows(control<QComboBox>("casechange")),
              (QStringList{"No Case", "All LowerCase", "All UpperCase", "Capitalize 1st Letter of Each Word",
                           "Capitalize 1st Letter of 1st Word"}));
    EXPECT_EQ(rows(control<QComboBox>("spiltby")), (QStringList{"Line", "Paragraph"}));
}

TEST_F(PreferencesWindowTest, firstShowingHoldsTheDefaults)
{
    window->show();
    // A default SortOptions is the window's first state; the checks below show that it means smart
    // sort and accent sort on, the other switches off, case row 0 and the prefixes "A\rAn\rThe".
    EXPECT_EQ(window->options(), SortOptions{});
    EXPECT_TRUE(switchNamed("smartsort")->value());
    EXPECT_TRUE(switchNamed("accentsort")->value());
    for (const char* name : {"addalphaheader", "groupnumbers", "checkdups", "addindexno"})
        EXPECT_FALSE(switchNamed(name)->value()) << name;
    EXPECT_EQ(control<QComboBox>("casechange")->currentText(), QStringLiteral("No Case"));
    // The pane shows one prefix per line, while the options keep carriage returns between them.
    EXPECT_EQ(shownLines(*prefixes()), QStringLiteral("A\nAn\nThe"));
    EXPECT_EQ(window->options().ignoreprefix, QStringLiteral("A\rAn\rThe"));
    // What a screen reader says of each switch, set either way.
    for (const char* name : kSwitches) {
        CustomSwitch* control = switchNamed(name);
        for (const bool on : {true, false}) {
            // The description follows the value both ways; the loop leaves each switch off.
            control->setValue(on);
            EXPECT_EQ(spokenDescription(*control), on ? QStringLiteral("Yes") : QStringLiteral("No")) << name;
        }
        // NoFocus keeps the switches out of keyboard focus, so their key handling is not reached
        // by tabbing through the window.
        EXPECT_EQ(control->focusPolicy(), Qt::NoFocus) << name;
    }
}

TEST_F(PreferencesWindowTest, eachTabShowsItsOwnControlsAndTheSortByControlsNever)
{
    window->show();
    auto* tabs = control<QTabWidget>("TabPanel1");
    struct Expect {
        const char* name;
        bool shownOn[3];
    };
    // The Sort By controls (spiltby, Label13, Label14) are hidden on every tab and, below, also
    // disabled.
    const Expect expects[] = {
        {"smartsort", {true, false, false}},   {"Label16", {true, false, false}},
        {"casechange", {true, false, false}},  {"ignoreprefix", {false, true, false}},
        {"PushButton2", {false, true, false}}, {"emptydatabase", {false, false, true}},
        {"PushButton1", {true, true, true}},   {"spiltby", {false, false, false}},
        {"Label13", {false, false, false}},    {"Label14", {false, false, false}},
    };
    for (int tab = 0; tab < 3; ++tab) {
        tabs->setCurrentIndex(tab);
        for (const Expect& e : expects)
            EXPECT_EQ(control(e.name)->isVisible(), e.shownOn[tab]) << e.name << " on tab " << tab;
    }
    for (const char* name : {"spiltby", "Label13", "Label14"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
}

TEST_F(PreferencesWindowTest, optionsRoundTripThroughTheControls)
{
    // Every field differs from its default, so a field the window drops or mixes up shows in the
    // comparison.
    SortOptions changed;
    changed.ignoreprefix = QStringLiteral("Der\rDie\rDas");
    changed.spiltby = 1;
    changed.casechange = 4;
    changed.smartsort = false;
    changed.checkdups = true;
    changed.addalphaheader = true;
    changed.groupnumbers = true;
    changed.addindexno = true;
    changed.accentsort = false;

    // Line feeds, with a trailing one, must come back unchanged, so the window may not rewrite the
    // separators.
    SortOptions lineFeeds;
    lineFeeds.ignoreprefix = QStringLiteral("Le\nLa\nLes\n");
    lineFeeds.casechange = 3;

    SortOptions empty;
    empty.ignoreprefix.clear();
    empty.casechange = 2;
    empty.checkdups = true;

    // Each set must read back exactly, including the defaults after the other three were set.
    for (const SortOptions& options : {changed, lineFeeds, empty, SortOptions{}}) {
        window->setOptions(options);
        EXPECT_EQ(window->options(), options) << options.ignoreprefix.toStdString();
    }
    window->setOptions(changed);
    EXPECT_EQ(shownLines(*prefixes()), QStringLiteral("Der\nDie\nDas"));
    EXPECT_EQ(control<QComboBox>("casechange")->currentText(), QStringLiteral("Capitalize 1st Letter of 1st Word"));
    EXPECT_EQ(control<QComboBox>("spiltby")->currentText(), QStringLiteral("Paragraph"));
}

TEST_F(PreferencesWindowTest, rowNumbersThePopUpsLackSelectTheFirstRow)
{
    for (int row : {-1, 5, 99}) {
        // casechange is set to 2 first, so a window that ignored the bad row would report 2. -1 is
        // below every row, 5 is one past the five case rows, and 5 and 99 are past the two split
        // rows; each must read back as row 0.
        SortOptions options;
        options.casechange = 2;
        window->setOptions(options);
        options.casechange = row;
        options.spiltby = row;
        window->setOptions(options);
        EXPECT_EQ(window->options().casechange, 0) << row;
        EXPECT_EQ(window->options().spiltby, 0) << row;
    }
}

TEST_F(PreferencesWindowTest, typedPrefixesAreWhatTheOptionsHold)
{
    // selectAll then insertText replaces the whole list, so the options hold exactly the typed
    // text with its line feeds.
    prefixes()->selectAll();
    prefixes()->insertText(QStringLiteral("A\nAn\nThe\nLes"));
    EXPECT_EQ(window->options().ignoreprefix, QStringLiteral("A\nAn\nThe\nLes"));
}

TEST_F(PreferencesWindowTest, aListTheUserEditsIsStoredExactlyAsThePaneHoldsIt)
{
    // The first list holds carriage returns; a line typed after it ends with
    // a line feed, as Return types, and the rest of the list stays as it was.
    prefixes()->setCursorPosition(prefixes()->length());
    prefixes()->insertText(QStringLiteral("\nLes"));
    EXPECT_EQ(shownLines(*prefixes()), QStringLiteral("A\nAn\nThe\nLes"));
    // Only the new separator is a line feed; "A\rAn\rThe" keeps its carriage returns.
    EXPECT_EQ(window->options().ignoreprefix, QStringLiteral("A\rAn\rThe\nLes"));
}

TEST_F(PreferencesWindowTest, clearListEmptiesThePrefixesWithoutSaving)
{
    int saves = 0;
    // Savesettings is the window's save callback; counting calls shows Clear List leaves saving to
    // OK.
    window->Savesettings = [&] { ++saves; };
    press("PushButton2");
    EXPECT_EQ(prefixes()->text(), QString());
    EXPECT_EQ(window->options().ignoreprefix, QString());
    EXPECT_EQ(saves, 0);
}

TEST_F(PreferencesWindowTest, okSavesWhileStillShownThenHides)
{
    window->show();
    QList<bool> visibleAtSave;
    QList<SortOptions> optionsAtSave;
    window->Savesettings = [&] {
        // Recorded inside the callback, so the test can see that the save ran while the window was
        // still shown and with the options then in the controls.
        visibleAtSave << window->isVisible();
        optionsAtSave << window->options();
    };
    press("PushButton2"); // Clear List, then OK: the empty list is what gets saved
    press("PushButton1");
    // Exactly one save, made while the window was visible.
    EXPECT_EQ(visibleAtSave, QList<bool>{true});
    ASSERT_EQ(optionsAtSave.size(), 1);
    EXPECT_EQ(optionsAtSave.front().ignoreprefix, QString());
    EXPECT_FALSE(window->isVisible());
    // A save that succeeds shows no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PreferencesWindowTest, aFailedSaveIsReportedAndTheWindowStays)
{
    window->show();
    // The exception's text follows the fixed message on a new line, and the window stays open for
    // another try.
    window->Savesettings = [] { throw std::runtime_error("disk full"); };
    press("PushButton1");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Orvanel could not store the preferences.\ndisk full")});
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PreferencesWindowTest, emptyDatabaseRunsItsActionAndKeepsTheWindowUp)
{
    window->show();
    int empties = 0;
    int saves = 0;
    // emptyDatabase is run once per press, without saving and without hiding the window.
    window->emptyDatabase = [&] { ++empties; };
    window->Savesettings = [&] { ++saves; };
    press("emptydatabase");
    EXPECT_EQ(empties, 1);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(window->isVisible());

    // A throwing action gives the same message form as a failed save, with its own wording.
    window->emptyDatabase = [] { throw std::runtime_error("locked"); };
    press("emptydatabase");
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Orvanel could not empty the database.\nlocked")});
}

TEST_F(PreferencesWindowTest, okIsTheOnlyWayOut)
{
    window->show();
    int saves = 0;
    window->Savesettings = [&] { ++saves; };
    // Escape, Return and Enter each leave the window shown.
    for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &press);
        EXPECT_TRUE(window->isVisible()) << key;
    }
    QCloseEvent close;
    // A close event sent directly does not hide the window either, and nothing is saved.
    QApplication::sendEvent(window.get(), &close);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(saves, 0);
    // With no default or auto-default button, Return and Enter can't trigger any of the three.
    for (const char* name : {"PushButton1", "PushButton2", "emptydatabase"}) {
        EXPECT_FALSE(control<QPushButton>(name)->isDefault()) << name;
        EXPECT_FALSE(control<QPushButton>(name)->autoDefault()) << name;
    }
}

TEST_F(PreferencesWindowTest, switchesFollowTheAppearance)
{
    // Turned on, a switch draws its track black in the light appearance and in
    // the accent in the dark; turned off, dark grey in either.
    const QColor black(Qt::black);
    // accentColour is static and comes from the application palette, as the last test shows.
    const QColor accent = preferencesWindow::accentColour();
    const QColor grey(0x41, 0x41, 0x41);
    // If the accent were black, the light and dark checks could not tell the appearances apart.
    ASSERT_NE(accent, black);
    const QStringList all = switchNames();

    EXPECT_EQ(tracksDrawnIn(*window, true, black), all); // made in the light appearance
    EXPECT_EQ(tracksDrawnIn(*window, true, accent), QStringList());
    appearance.dark = true;
    // colortheme applies the fake's changed dark flag to the switches.
    window->colortheme();
    EXPECT_EQ(tracksDrawnIn(*window, true, accent), all);
    EXPECT_EQ(tracksDrawnIn(*window, true, black), QStringList());
    // Turned off, the track stays dark grey in the dark appearance too.
    EXPECT_EQ(tracksDrawnIn(*window, false, grey), all);
    appearance.dark = false;
    window->colortheme();
    EXPECT_EQ(tracksDrawnIn(*window, true, black), all);
    EXPECT_EQ(tracksDrawnIn(*window, false, grey), all);
}

TEST_F(PreferencesWindowTest, madeInTheDarkAppearanceItStartsWithTheAccent)
{
    appearance.dark = true;
    // A second window made while dark is set takes the accent with no call to colortheme.
    preferencesWindow dark(services);
    EXPECT_EQ(tracksDrawnIn(dark, true, preferencesWindow::accentColour()), switchNames());
}

TEST_F(PreferencesWindowTest, showsAsAWindowModalSheetOfTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.resize(1070, 647);
    mainWindow.show();
    window->hide();
    // showAsSheet makes mainWindow the parent yet keeps the window a separate top-level window,
    // modal to mainWindow alone.
    window->showAsSheet(&mainWindow);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    EXPECT_EQ(window->parentWidget(), &mainWindow);
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->size(), QSize(600, 426));
    press("PushButton1");
    EXPECT_FALSE(window->isVisible());
    // mainWindow is a local destroyed before the fixture, and as parent it would delete the window
    // that the fixture's unique_ptr still holds.
    window->setParent(nullptr); // the fixture owns it
}

TEST(PreferencesAccent, desktopWithoutAnAccentGivesTeal)
{
    // The palette is application-wide, so it is saved here and restored at the end; EXPECT
    // failures don't stop the test, so the restore always runs.
    const QPalette saved = QApplication::palette();
    QPalette palette = saved;
    // The Active Highlight colour is what accentColour returns when it is set.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
    QApplication::setPalette(palette);
    EXPECT_EQ(preferencesWindow::accentColour(), QColor(0x12, 0x34, 0x56));
    // An invalid QColor as highlight makes accentColour fall back to teal, 0x008080.
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor());
    QApplication::setPalette(palette);
    EXPECT_EQ(preferencesWindow::accentColour(), QColor(0x00, 0x80, 0x80));
    QApplication::setPalette(saved);
}
