// The Qt implementations of the desktop services, as far as they can be
// checked without a person in front of the screen.
#include "platform/qt/BusyCursor.h"
#include "platform/qt/PaneContent.h"
#include "platform/qt/QtAppearance.h"
#include "platform/qt/QtDesktop.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtFolders.h"
#include "platform/qt/QtShareService.h"
#include "platform/qt/WindowEffects.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orvanel::platform;

TEST(QtFolders, bundleFoldersFollowTheExecutable)
{
    QtFolders folders(QStringLiteral("/opt/x/Orvanel.app/Contents/MacOS"));
    EXPECT_EQ(folders.bundleContents(), QStringLiteral("/opt/x/Orvanel.app/Contents"));
    EXPECT_EQ(folders.resources(), QStringLiteral("/opt/x/Orvanel.app/Contents/Resources"));
}

TEST(QtFolders, preferencesFollowXdgConfigHomeElseDotConfig)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    struct Case { const char* value; QString expected; };
    const Case cases[] = {
        {"/tmp/cfg-here", QStringLiteral("/tmp/cfg-here")},
        {"", QDir::homePath() + QStringLiteral("/.config")},
        {"relative/not/used", QDir::homePath() + QStringLiteral("/.config")},
    };
    for (const Case& c : cases) {
        qputenv("XDG_CONFIG_HOME", c.value);
        EXPECT_EQ(QtFolders().preferences(), c.expected) << c.value;
    }
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

TEST(QtFolders, everyFolderIsNamed)
{
    QtFolders folders;
    EXPECT_FALSE(folders.documents().isEmpty());
    EXPECT_FALSE(folders.applicationData().isEmpty());
    EXPECT_FALSE(folders.temporary().isEmpty());
}

TEST(QtAppearance, darkWhenWindowIsDarkerThanText)
{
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
    QApplication::setPalette(light);

    QtAppearance appearance;
    int calls = 0;
    appearance.onChange([&] { ++calls; });
    EXPECT_FALSE(appearance.isDark());

    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(0x1E, 0x1E, 0x1E));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    EXPECT_TRUE(appearance.isDark());
    EXPECT_EQ(calls, 1);

    // Another dark palette is no switch.
    dark.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    QApplication::setPalette(dark);
    EXPECT_EQ(calls, 1);

    QApplication::setPalette(light);
    EXPECT_FALSE(appearance.isDark());
    EXPECT_EQ(calls, 2);
    QApplication::setPalette(original);
}

TEST(QtDialogs, nameFiltersOfferEachTypeAndAllTogether)
{
    const QList<FileType> types = {{QStringLiteral("Rich Text Format"), {QStringLiteral("rtf")}},
                                   {QStringLiteral("Text"), {QStringLiteral("txt")}}};
    EXPECT_EQ(QtDialogs::nameFilters(types),
              QStringLiteral("Lists (*.rtf *.RTF *.txt *.TXT);;Rich Text Format (*.rtf *.RTF);;"
                             "Text (*.txt *.TXT)"));
    EXPECT_EQ(QtDialogs::nameFilters({types.first()}), QStringLiteral("Rich Text Format (*.rtf *.RTF)"));
}

TEST(QtDialogs, suggestedSaveNameStaysInTheStartFolder)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Groceries"), QStringLiteral("Groceries")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("-..-etc-passwd")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a-b-c")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden")},
    };
    for (const auto& [given, expected] : cases)
        EXPECT_EQ(QtDialogs::safeFileName(given), expected) << given.toStdString();
}

TEST(QtDesktop, refusesWhatIsNotAWebPageOrAFile)
{
    QtDesktop desktop;
    EXPECT_FALSE(desktop.openWebAddress(QStringLiteral("file:///bin/sh")));
    EXPECT_FALSE(desktop.openWebAddress(QStringLiteral("not an address")));
    EXPECT_FALSE(desktop.openDocument(QStringLiteral("/no/such/orvanel.pdf")));
    QTemporaryDir folder;
    EXPECT_FALSE(desktop.openDocument(folder.path()));  // a folder is no document
}

TEST(QtShareService, isNotAvailableOnThisSystem)
{
    QtShareService share;
    EXPECT_FALSE(share.isAvailable());
    share.shareText(QStringLiteral("x"), QRect());  // harmless
}

TEST(WindowEffects, areRecordedAndChangeNothingElse)
{
    QWidget window;
    EXPECT_EQ(translucencyMaterial(&window), -1);
    makeTranslucent(&window, 3);
    EXPECT_EQ(translucencyMaterial(&window), 3);
    EXPECT_FALSE(window.testAttribute(Qt::WA_TranslucentBackground));
    installAccessibilityPatch();
    EXPECT_TRUE(accessibilityPatchInstalled());
}

TEST(PaneContent, contentAndNonBlankLines)
{
    struct Case { QString text; bool content; int lines; };
    const Case cases[] = {
        {QString(), false, 0},
        {QStringLiteral("  \n\t\n   "), false, 0},
        {QStringLiteral("\n\n  x"), true, 1},
        {QStringLiteral("a\n\nb\n  \nc\n"), true, 3},
        {QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b"), true, 2},
        {QString(QChar(0x00A0)), false, 0},  // a no-break space alone is white space
    };
    for (const Case& c : cases) {
        QTextDocument document;
        document.setPlainText(c.text);
        EXPECT_EQ(paneHasContent(document), c.content) << c.text.toStdString();
        EXPECT_EQ(nonBlankLineCount(document), c.lines) << c.text.toStdString();
    }
}

TEST(BusyCursor, restoresTheCursorWhenWorkThrows)
{
    try {
        BusyCursor busy;
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        throw std::runtime_error("failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

