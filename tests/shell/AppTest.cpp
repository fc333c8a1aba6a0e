// The whole program started offscreen on fakes in a temporary home.
#include "ShellHarness.h"

#include "shell/App.h"
#include "shell/MenuBarMac.h"
#include "shell/ShellMessages.h"
#include "shell/Version.h"
#include "shell/aboutwindow.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orvanel;

namespace {

using AppHarness = orvanel::testing::StartedApp;

// A store whose reading fails outright.
class BrokenStore : public platform::PreferencesStore {
public:
    // Reading throws instead of returning an empty optional, so the first option read at start-up
    // fails; the failure test expects this exception's text to reach the shown message.
    std::optional<Value> value(const QString&) const override { throw std::runtime_error("store unreadable"); }
    void setValue(const QString&, const Value&) override {}
    // Writing fails through the returned Result rather than by throwing.
    platform::Result<void> synchronize() override { return platform::fail(QStringLiteral("store unwritable")); }
};

} // namespace

TEST(App, startUpShowsTheVersionedWindowAndHidesThePreferences)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    shell::Window1* window = h.app->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel v3.4.7"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(h.app->preferences()->isVisible());
    EXPECT_EQ(h.app->preferences()->options(), sorting::SortOptions{}); // nothing stored yet
    // The window and the App must hand out the same menu bar object; they are compared by pointer.
    EXPECT_EQ(window->menuBarMac(), h.app->menuBar());
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
    // Start-up leaves Qt's quit-on-last-window-closed setting on.
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
}

TEST(App, optionsRestoredFromAStoreWithWrongKindsAndOutOfRangeValues)
{
    using V = platform::PreferencesStore::Value;
    // A case lists raw values put in the store before start-up and a function that edits a default
    // SortOptions into the expected result; an empty function means the stored value must be
    // ignored and the default kept.
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, V>> stored;
        std::function<void(sorting::SortOptions&)> expect; // changes from the defaults
    };
    // Worked examples from the table: "1.9" becomes casechange 1, "12" and spiltby "5" are rows
    // the pop-ups lack and fall back to the defaults, and a QString, even an empty one, replaces
    // the prefix list while a boolean does not.
    const Case cases[] = {
        {"nothing stored", {}, [](sorting::SortOptions&) {}},
        {"case change as Savesettings writes it",
         {{"casechange", V(QStringLiteral("3"))}},
         [](sorting::SortOptions& o) { o.casechange = 3; }},
        {"row -1 selects row 0", {{"spiltby", V(QStringLiteral("-1"))}}, [](sorting::SortOptions&) {}},
        {"a fraction is dropped",
         {{"casechange", V(QStringLiteral("1.9"))}},
         [](sorting::SortOptions& o) { o.casechange = 1; }},
        {"a row the pop-up lacks",
         {{"casechange", V(QStringLiteral("12"))}, {"spiltby", V(QStringLiteral("5"))}},
         [](sorting::SortOptions&) {}},
        {"not a number", {{"casechange", V(QStringLiteral("three"))}}, [](sorting::SortOptions&) {}},
        {"row as a boolean", {{"casechange", V(true)}}, [](sorting::SortOptions&) {}},
        {"empty prefix list is still a string",
         {{"ignoreprefix", V(QString())}},
         [](sorting::SortOptions& o) { o.ignoreprefix.clear(); }},
        {"prefix list as a boolean", {{"ignoreprefix", V(false)}}, [](sorting::SortOptions&) {}},
        {"switch as a string",
         {{"smartsort", V(QStringLiteral("false"))}, {"checkdups", V(QStringLiteral("true"))}},
         [](sorting::SortOptions&) {}},
        {"switches as booleans",
         {{"smartsort", V(false)},
          {"checkdups", V(true)},
          {"addalphaheader", V(true)},
          {"groupnumbers", V(true)},
          {"addindexno", V(true)},
          {"accentsort", V(false)}},
         [](sorting::SortOptions& o) {
             // Switches are taken only from real booleans; the string forms "false" and "true" in
             // the previous case leave the defaults in place.
             o.smartsort = false;
             o.checkdups = true;
             o.addalphaheader = true;
             o.groupnumbers = true;
             o.addindexno = true;
             o.accentsort = false;
         }},
    };
    // Each case gets a fresh harness, so values stored by one case never reach the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppHarness h;
        // The values go straight into the fake store's file, as if an earlier run had left them
        // there.
        for (const auto& [key, value] : c.stored)
            h.store.file.setValue(QString::fromLatin1(key), value);
        ASSERT_TRUE(h.start());
        // The expectation starts from the defaults and only the case's changes are applied to it.
        sorting::SortOptions expected;
        c.expect(expected);
        EXPECT_EQ(h.app->preferences()->options(), expected);
        EXPECT_EQ(h.store.writes, 0); // nothing written back at start-up
    }
}

TEST(App, aStartUpFailureIsShownAndReported)
{
    AppHarness h;
    BrokenStore broken;
    // The harness's services are copied with only the preferences store swapped, and the App is
    // built by hand so the broken store is the one it reads.
    platform::Services services = h.services();
    services.preferences = &broken;
    shell::App app(services);
    // A no-op, so any exit the failed start asks for does nothing to the test process.
    app.exitApplication = [](int) {};
    EXPECT_FALSE(app.start());
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    // The message starts with the fixed start-failure text and carries the exception's own text
    // after it.
    EXPECT_TRUE(h.dialogs.messages.first().startsWith(shell::messages::startFailed()));
    EXPECT_TRUE(h.dialogs.messages.first().contains(QStringLiteral("store unreadable")));
}

TEST(App, sortingThroughTheToolbarUsesThePreferencesWindowsOptions)
{
    AppHarness h;
    // Stored as a string, the same form the restore test accepts for casechange.
    h.store.file.setValue(QStringLiteral("casechange"), QStringLiteral("2")); // All UpperCase
    ASSERT_TRUE(h.start());
    shell::Window1* window = h.app->mainWindow();
    window->Event_Activate();
    // The text goes in through the clipboard and paste(), the way a user enters it.
    QApplication::clipboard()->setText(QStringLiteral("pear\napple"));
    window->TextArea1->paste();
    QToolButton* sort = nullptr;
    // The button is found by its visible text; if more than one matches, the last one found is
    // used.
    for (QToolButton* b : window->MainToolbar()->toolBar()->findChildren<QToolButton*>())
        if (b->text() == QLatin1String("Ascending Sort"))
            sort = b;
    ASSERT_NE(sort, nullptr);
    sort->click();
    // With casechange 2 both entries come out in capitals and every entry, the last one included,
    // ends in a line feed, though the pasted text had none at the end.
    EXPECT_EQ(window->TextArea2->text(), QStringLiteral("APPLE\nPEAR\n"));
    EXPECT_EQ(window->sortedcount->text(), QStringLiteral("2"));
    EXPECT_EQ(window->unsortedcount->text(), QStringLiteral("2"));
    // After the sort the stored casechange is still the string "2".
    const auto stored = h.store.value(QStringLiteral("casechange"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(std::get<QString>(*stored), QStringLiteral("2"));
}

TEST(App, quitGoesThroughClosingTheMainWindow)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    h.app->menuBar()->item(QStringLiteral("FileQuit"))->trigger();
    EXPECT_FALSE(h.app->mainWindow()->isVisible());
    // Nine writes, the same count as the nine option keys the restore test reads (casechange,
    // spiltby, ignoreprefix and six switches).
    EXPECT_EQ(h.store.writes, 9); // the options were stored
    // Quitting asks for exactly one exit, with code 0.
    EXPECT_EQ(h.exitCodes, QList<int>{0});
}

TEST(App, helpOpensTheDocumentOnlyWhenItExists)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    QAction* help = h.app->menuBar()->item(QStringLiteral("Loadhelp"));
    // The document does not exist yet, so the command does nothing and says nothing.
    help->trigger();
    EXPECT_TRUE(h.desktop.openedDocuments.isEmpty());
    EXPECT_TRUE(h.dialogs.messages.isEmpty());

    QFile pdf(h.home.resources() + QStringLiteral("/orvanel.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    // Only the file's existence matters; a PDF header is enough content.
    pdf.write("%PDF-1.4\n");
    pdf.close();
    help->trigger();
    ASSERT_EQ(h.desktop.openedDocuments.size(), 1);
    EXPECT_TRUE(h.desktop.openedDocuments.first().endsWith(QStringLiteral("/orvanel.pdf")));
    EXPECT_TRUE(h.dialogs.messages.isEmpty());

    // There, but nothing could show it: said, naming the document.
    h.desktop.documentsOpen = false;
    // The document exists but the fake desktop refuses to open it, so the message names the file
    // in curly quotes.
    help->trigger();
    EXPECT_EQ(h.dialogs.messages,
              QStringList{QStringLiteral("Orvanel could not open its help document \u201Corvanel.pdf\u201D.")});
}

TEST(App, preferencesCommandStoresOptionsThenShowsTheSheet)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    h.app->menuBar()->item(QStringLiteral("HelpPreferences"))->trigger();
    // The options are stored before the sheet appears, nine writes as when quitting.
    EXPECT_EQ(h.store.writes, 9);
    EXPECT_TRUE(h.app->preferences()->isVisible());
    // Hidden so no visible window is left behind for later tests.
    h.app->preferences()->hide();
}

TEST(App, aboutCommandShowsTheAboutWindow)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    h.app->menuBar()->item(QStringLiteral("EditAboutOrvanel"))->trigger();
    shell::aboutwindow* about = nullptr;
    // The about window is found by scanning the visible top-level widgets for an aboutwindow.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<shell::aboutwindow*>(w); a && a->isVisible())
            about = a;
    ASSERT_NE(about, nullptr);
    about->close();
}

TEST(App, appearanceChangeRecoloursTheSwitchesWithoutTrouble)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    // The appearance is switched both ways in turn; the only check is that neither change puts up
    // a message.
    h.appearance.switchTo(true);
    h.appearance.switchTo(false);
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
}

TEST(App, menuSortUsesTheChangedSwitchWithoutStoringIt)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    sorting::SortOptions changed = h.app->preferences()->options();
    changed.addindexno = true;
    // The change is made only in the preferences window, not in the store.
    h.app->preferences()->setOptions(changed);
    shell::Window1* window = h.app->mainWindow();
    window->TextArea1->setText(QStringLiteral("b\na"));
    // The Edit menu's sort reads the preferences window's current options.
    h.app->menuBar()->item(QStringLiteral("EditAscendingSort"))->trigger();
    const QString sorted = window->TextArea2->text();
    // With addindexno on, the output must hold the index numbers 1 and 2; their exact format is
    // not checked.
    EXPECT_TRUE(sorted.contains(QLatin1Char('1')) && sorted.contains(QLatin1Char('2'))) << sorted.toStdString();
    EXPECT_EQ(h.store.writes, 0);
    // The changed switch was used but never written, so the store has no addindexno key.
    EXPECT_FALSE(h.store.value(QStringLiteral("addindexno")).has_value());
}

TEST(App, closingTheMainWindowEndsTheProgramEvenWithTheAboutWindowOpen)
{
    AppHarness h;
    ASSERT_TRUE(h.start());
    h.app->menuBar()->item(QStringLiteral("EditAboutOrvanel"))->trigger();
    // Closing the main window alone ends the program, even with the about window still open.
    h.app->mainWindow()->close();
    EXPECT_EQ(h.exitCodes, QList<int>{0});
    EXPECT_EQ(h.store.writes, 9);
    // Any about window left open is closed so it does not outlive the test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<shell::aboutwindow*>(w))
            about->close();
}
