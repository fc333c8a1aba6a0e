// The preferences window as the started program uses it: its buttons pressed
// inside the sheet, what reaches the store and the next sort, the switch
// colours following the appearance, and the emptying of the saved lists.
#include "ShellHarness.h"

#include "../support/FailingSave.h"
#include "../support/ShownLines.h"

#include "shell/App.h"
#include "shell/MenuBarMac.h"
#include "shell/Window1.h"
#include "sorting/widgets/CustomSwitch.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include <cstdio>

using namespace orvanel;
using platform::Answer;

namespace {

// Started builds on the harness's StartedApp. A successful start is followed by the window's
// Event_Activate and a round of event processing. The small helpers below let each test reach the
// preferences window, its named controls, the Preferences menu item, toolbar buttons and the
// store.
struct Started : orvanel::testing::StartedApp {
    // Returns false as soon as the base start fails, without touching the window, so a caller's
    // ASSERT_TRUE ends the test before anything else runs.
    bool start()
    {
        if (!StartedApp::start())
            return false;
        window->Event_Activate();
        // Runs the events posted by activation, so they have been handled before the test drives
        // any control.
        QApplication::processEvents();
        return true;
    }

    sorting::preferencesWindow* preferences() const { return app->preferences(); }

    template <typename T = QWidget>
    T* control(const char* name) const
    {
        // Finds a descendant of the preferences window by object name and type. A wrong name or
        // type yields nullptr, so the caller fails on the dereference or on an ASSERT_NE.
        return preferences()->findChild<T*>(QString::fromLatin1(name));
    }

    // Triggers the "HelpPreferences" action, the same path the menu item takes; the tests rely on
    // this both showing the sheet and storing the options.
    void openPreferences() const { app->menuBar()->item(QStringLiteral("HelpPreferences"))->trigger(); }

    // Clicks the first toolbar button whose text equals label exactly. With no match it records a
    // failure but returns normally, so the test goes on and later checks may fail too.
    void toolbar(const QString& label) const
    {
        for (QToolButton* button : window->MainToolbar()->toolBar()->findChildren<QToolButton*>())
            if (button->text() == label) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no toolbar item " << label.toStdString();
    }

    QString stored(const char* key) const
    {
        const auto value = store.value(QString::fromLatin1(key));
        return value && std::holds_alternative<QString>(*value) ? std::get<QString>(*value) : QStringLiteral("<none>");
    }
};

// The six switches whose colours the appearance test compares; that test builds its expected lists
// with six entries to match.
const char* const kSwitches[] = {"accentsort",   "smartsort", "addalphaheader",
                                 "groupnumbers", "checkdups", "addindexno"};

} // namespace

TEST(PreferencesThroughApp, clearListThenOkStoresTheEmptyListAndTheNextSortIgnoresNoPrefix)
{
    Started h;
    ASSERT_TRUE(h.start());
    h.window->TextArea1->setText(QStringLiteral("Banana\nThe Apple\n"));
    h.toolbar(QStringLiteral("Ascending Sort"));
    // With the starting prefix list, "The" is ignored, so "The Apple" sorts under A, ahead of
    // Banana.
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("The Apple\nBanana\n")); // "The" ignored

    h.openPreferences();
    ASSERT_TRUE(h.preferences()->isVisible());
    // Tab 1 holds the prefix pane and its Clear List button.
    h.control<QTabWidget>("TabPanel1")->setCurrentIndex(1);
    h.control<QPushButton>("PushButton2")->click(); // Clear List: nothing stored yet
    EXPECT_EQ(h.control<platform::ListPane>("ignoreprefix")->text(), QString());
    // What opening the window stored: the list as the sort left it.
    EXPECT_EQ(h.stored("ignoreprefix"), QStringLiteral("A\nAn\nThe"));

    h.control<QPushButton>("PushButton1")->click(); // OK
    EXPECT_FALSE(h.preferences()->isVisible());
    EXPECT_EQ(h.stored("ignoreprefix"), QString());

    // The Edit menu sorts without storing; the cleared list is in force.
    h.app->menuBar()->item(QStringLiteral("EditAscendingSort"))->trigger();
    // With no prefixes, "The Apple" is compared as written and follows Banana; the empty message
    // list shows an empty prefix list is not treated as an error.
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("Banana\nThe Apple\n"));
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
}

// The prefix list as it reaches the preferences file on disk.
QString prefixesOnDisk(const Started& h)
{
    // Reads the JSON file straight from disk instead of through the store, so the test sees what a
    // later start would read.
    QFile file(QDir(h.home.preferences()).filePath(QStringLiteral("com.pellacor.orvanel.json")));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no file>");
    // Unparseable bytes give a null document whose object is empty; the lookup is then undefined,
    // and the function returns "<not a string>" rather than a real list.
    const QJsonValue value = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("ignoreprefix"));
    return value.isString() ? value.toString() : QStringLiteral("<not a string>");
}

TEST(PreferencesThroughApp, aSortThatLooksUpPrefixesLeavesLineFeedsInWhatIsStored)
{
    struct Case {
        const char* source;
        const char* storedAfter;
    };
    // The first sort of a fresh start: the list still holds the carriage
    // returns it starts with until an entry has been looked at for a prefix.
    const Case cases[] = {
        {"Banana\nThe Apple\n", "A\nAn\nThe"},
        {"", "A\rAn\rThe"},
        {" \n\t\n", "A\rAn\rThe"},
    };
    // Each case uses its own Started, so each one makes its first sort on a fresh start.
    for (const Case& c : cases) {
        Started h;
        ASSERT_TRUE(h.start());
        h.window->TextArea1->setText(QString::fromUtf8(c.source));
        h.toolbar(QStringLiteral("Ascending Sort")); // stores, then sorts
        // Whatever the source, the toolbar sort stores before it sorts, so the file still holds
        // the carriage-return form at that point.
        EXPECT_EQ(prefixesOnDisk(h), QStringLiteral("A\rAn\rThe")) << c.source;
        h.openPreferences(); // stores again
        // Opening the preferences stores again. Only the first case has an entry to look at for a
        // prefix, so only it is now written with line feeds; the empty and whitespace-only sources
        // keep the carriage returns.
        EXPECT_EQ(prefixesOnDisk(h), QString::fromUtf8(c.storedAfter)) << c.source;
        // Both forms show in the pane as the same three lines.
        EXPECT_EQ(orvanel::testing::shownLines(*h.control<platform::ListPane>("ignoreprefix")),
                  QStringLiteral("A\nAn\nThe"));
        h.control<QPushButton>("PushButton1")->click();
        // OK stores nothing different from what opening stored.
        EXPECT_EQ(prefixesOnDisk(h), QString::fromUtf8(c.storedAfter)) << c.source;
    }
}

TEST(PreferencesThroughApp, okStoresWhatTheUserSetAndTheNextStartRestoresIt)
{
    Started first;
    ASSERT_TRUE(first.start());
    first.openPreferences();
    first.control<sorting::CustomSwitch>("checkdups")->setValue(true);
    first.control<sorting::CustomSwitch>("smartsort")->setValue(false);
    // Index 3 is stored as the string "3" and, after the restart, shows as "Capitalize 1st Letter
    // of Each Word".
    first.control<QComboBox>("casechange")->setCurrentIndex(3);
    first.control<QPushButton>("PushButton1")->click();
    EXPECT_EQ(first.stored("casechange"), QStringLiteral("3"));

    // What was synchronised is on disk, for a store opened afresh.
    platform::JsonPreferencesStore onDisk(first.home.preferences());
    // A second store opened on the same folder sees the value, so OK wrote it to disk, not only to
    // memory.
    const auto casechange = onDisk.value(QStringLiteral("casechange"));
    ASSERT_TRUE(casechange.has_value());
    EXPECT_EQ(std::get<QString>(*casechange), QStringLiteral("3"));

    // A second run on the same store: the controls come back as they were left.
    first.app.reset();
    ASSERT_TRUE(first.start());
    const sorting::SortOptions restored = first.preferences()->options();
    EXPECT_TRUE(restored.checkdups);
    EXPECT_FALSE(restored.smartsort);
    EXPECT_EQ(restored.casechange, 3);
    EXPECT_EQ(first.control<QComboBox>("casechange")->currentText(),
              QStringLiteral("Capitalize 1st Letter of Each Word"));
    // The restart does not show the sheet, and it opens on the first tab.
    EXPECT_FALSE(first.preferences()->isVisible());
    EXPECT_EQ(first.control<QTabWidget>("TabPanel1")->currentIndex(), 0);
}

TEST(PreferencesThroughApp, switchesFollowTheAppearanceShownOrHidden)
{
    Started h;
    ASSERT_TRUE(h.start());
    auto colours = [&] {
        QList<QColor> result;
        // Reads each switch's button colour in kSwitches order.
        for (const char* name : kSwitches)
            result << h.control<sorting::CustomSwitch>(name)->buttonColor();
        return result;
    };
    const QList<QColor> black(6, QColor(Qt::black));
    EXPECT_EQ(colours(), black);

    ASSERT_FALSE(h.preferences()->isVisible());
    // A change made while the window is hidden still recolours the switches; the update does not
    // wait for the window to be shown.
    h.appearance.switchTo(true); // while hidden
    const QList<QColor> accent(6, sorting::preferencesWindow::accentColour());
    EXPECT_EQ(colours(), accent);

    h.openPreferences();
    h.appearance.switchTo(false); // while shown
    EXPECT_EQ(colours(), black);
    h.appearance.switchTo(true);
    EXPECT_EQ(colours(), accent);
    // The off colour stays the same fixed value in the accent appearance.
    for (const char* name : kSwitches)
        EXPECT_EQ(h.control<sorting::CustomSwitch>(name)->offColor(), QColor(0x41, 0x41, 0x41)) << name;
    h.control<QPushButton>("PushButton1")->click();
}

TEST(PreferencesThroughApp, emptyDatabaseAsksFirstAndEmptiesOnlyOnYes)
{
    Started h;
    // An information file carrying the identifier makes the database folder take that name instead
    // of "Not Found".
    h.home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    ASSERT_TRUE(h.start());
    h.window->TextArea1->setText(QStringLiteral("pear\napple\n"));
    h.window->Dosort(sorting::SortMode::Ascending);
    h.window->savelistodatabase->click();
    // Sorting and saving leaves exactly one row to empty.
    ASSERT_EQ(h.window->thelist->model()->rowCount(), 1);
    // Clears the save message, so later checks see only what emptying shows.
    h.dialogs.messages.clear();

    h.openPreferences();
    // Tab 2 holds the emptydatabase button.
    h.control<QTabWidget>("TabPanel1")->setCurrentIndex(2);
    auto* empty = h.control<QPushButton>("emptydatabase");
    ASSERT_NE(empty, nullptr);
    ASSERT_TRUE(empty->isVisible());

    // The answer is queued before the click; No must leave the row in place and show no message.
    h.dialogs.answers.push_back(Answer::No);
    empty->click();
    ASSERT_EQ(h.dialogs.confirmations.size(), 1);
    EXPECT_EQ(h.dialogs.confirmations[0].title, QStringLiteral("Empty Database"));
    EXPECT_EQ(h.dialogs.confirmations[0].message,
              QStringLiteral("Do You Want to Remove All Entries from the Database ?"));
    EXPECT_EQ(h.dialogs.confirmations[0].defaultAnswer, Answer::No);
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 1);
    EXPECT_TRUE(h.dialogs.messages.isEmpty());

    h.dialogs.answers.push_back(Answer::Yes);
    // Yes removes every row and shows exactly one message.
    empty->click();
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);
    EXPECT_EQ(h.dialogs.messages, QStringList{QStringLiteral("The Database has been emptied")});
    EXPECT_TRUE(h.preferences()->isVisible()); // the sheet stays until OK
    h.control<QPushButton>("PushButton1")->click();
    EXPECT_FALSE(h.preferences()->isVisible());
}

TEST(PreferencesThroughApp, aDamagedOptionsFileIsKeptAsDamagedAndTheProgramStartsWithDefaults)
{
    Started h;
    const QString path = h.home.preferences() + QStringLiteral("/com.pellacor.orvanel.json");
    // A JSON object cut off in the middle of a value, so it cannot be parsed.
    const QByteArray damaged = "{\n    \"casechange\": \"3\",\n    \"checkdups\": tr";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    // The file store is replaced only after the damaged file is in place, and it is opened on that
    // same folder.
    h.store.file = platform::JsonPreferencesStore(h.home.preferences());
    ASSERT_TRUE(h.start());
    // A file that cannot be read gives default-constructed options.
    EXPECT_EQ(h.preferences()->options(), sorting::SortOptions{});

    // The sort stores the options; after it, the damaged bytes must be kept byte for byte beside
    // the file under a ".damaged" suffix.
    h.toolbar(QStringLiteral("Ascending Sort"));
    QFile kept(path + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);
    platform::JsonPreferencesStore reread(h.home.preferences());
    // The rewritten file holds the defaults, with casechange "0", and no message tells the user
    // about the damage.
    EXPECT_EQ(reread.value(QStringLiteral("casechange")), platform::PreferencesStore::Value(QStringLiteral("0")));
    EXPECT_TRUE(h.dialogs.messages.isEmpty());
}

TEST(PreferencesThroughApp, optionsThatCannotBeStoredLeaveTheOldFileAsItWasAndSayWhyOnce)
{
    using orvanel::testing::SaveFailure;
    // The old file sets casechange to 2, which the start must read back unless a directory stands
    // in its place.
    const QByteArray old = "{\n    \"casechange\": \"2\",\n    \"smartsort\": false\n}\n";
    for (SaveFailure failure : {SaveFailure::FullDisk, SaveFailure::FileSizeLimit, SaveFailure::ReadOnlyFolder,
                                SaveFailure::DirectoryInTheWay}) {
        SCOPED_TRACE(orvanel::testing::nameOf(failure));
        Started h;
        orvanel::testing::FailingSave scene(h.home.path(), failure, QStringLiteral("com.pellacor.orvanel.json"), old);
        // A failure this machine cannot stage is noted and skipped, not failed.
        if (!scene.unavailable().isEmpty()) {
            std::printf("[ note ] %s not staged here: %s\n", orvanel::testing::nameOf(failure),
                        qPrintable(scene.unavailable()));
            continue;
        }
        h.store.file = platform::JsonPreferencesStore(scene.folder());
        ASSERT_TRUE(h.start());
        if (failure != SaveFailure::DirectoryInTheWay) {
            // With a directory at the file's path there is no old file to read, so this check is
            // skipped in that case.
            EXPECT_EQ(h.preferences()->options().casechange, 2);
        }
        // A long prefix list, so the options pass the file-size limit.
        h.control<platform::ListPane>("ignoreprefix")->setText(QString(6000, QLatin1Char('A')));
        h.window->TextArea1->setText(QStringLiteral("pear\napple\n"));

        // Every way the options are stored, one after the other, while storing fails.
        scene.save([&] {
            h.toolbar(QStringLiteral("Ascending Sort"));
            h.openPreferences();
            h.control<QPushButton>("PushButton1")->click(); // OK
            h.window->close();
        });
        EXPECT_GE(h.store.synchronizations, 4);
        // Several failures in one streak give one message of exactly two lines: the fixed heading,
        // then a line naming the failure's reason.
        ASSERT_EQ(h.dialogs.messages.size(), 1) << qPrintable(h.dialogs.messages.join(QStringLiteral(" | ")));
        const QStringList lines = h.dialogs.messages[0].split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("Orvanel could not store its options."));
        EXPECT_TRUE(lines[1].contains(scene.expectedReason())) << qPrintable(lines[1]);

        // The commands still did their work, and the window still closed.
        EXPECT_EQ(h.window->TextArea2->text().toLower(), QStringLiteral("apple\npear\n"));
        EXPECT_FALSE(h.preferences()->isVisible());
        EXPECT_TRUE(h.window->isHidden());
        // Closing still hides the window and records one exit code of 0, and the old file is left
        // unchanged.
        EXPECT_EQ(h.exitCodes, QList<int>{0});
        EXPECT_TRUE(scene.nothingChanged());
        // Destroys this program before the next failure kind is staged with a fresh Started.
        h.app.reset();
    }
}

TEST(PreferencesThroughApp, theOptionsMessageComesBackOnlyAfterAStoreHasSucceeded)
{
    using orvanel::testing::SaveFailure;
    const QByteArray old = "{\n    \"casechange\": \"1\"\n}\n";
    Started h;
    orvanel::testing::FailingSave scene(h.home.path(), SaveFailure::FileSizeLimit,
                                        QStringLiteral("com.pellacor.orvanel.json"), old);
    // This test needs the size-limit failure to be stageable; it fails instead of skipping.
    ASSERT_TRUE(scene.unavailable().isEmpty()) << qPrintable(scene.unavailable());
    h.store.file = platform::JsonPreferencesStore(scene.folder());
    ASSERT_TRUE(h.start());
    // With 6000 characters in the prefix list, any store inside scene.save passes the size limit.
    h.control<platform::ListPane>("ignoreprefix")->setText(QString(6000, QLatin1Char('A')));
    const QString told = QStringLiteral("Orvanel could not store its options.\n") + scene.expectedReason();
    auto onDisk = [&] {
        QFile file(scene.target());
        // An unreadable target gives "<unreadable>", which never equals real file bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    };

    // A streak of failures is told once.
    scene.save([&] { h.toolbar(QStringLiteral("Clear Both List")); });
    scene.save([&] { h.toolbar(QStringLiteral("No Sort")); });
    EXPECT_EQ(h.dialogs.messages, QStringList{told});
    EXPECT_TRUE(scene.nothingChanged());

    // A store that works ends the streak silently.
    h.toolbar(QStringLiteral("Clear Both List"));
    EXPECT_EQ(h.dialogs.messages.size(), 1);
    const QByteArray stored = onDisk();
    EXPECT_TRUE(stored.contains(QByteArray(6000, 'A')));

    // The next failure is told again, here from the Preferences menu item, and
    // OK in the same streak says nothing more.
    scene.save([&] {
        h.openPreferences();
        h.control<QPushButton>("PushButton1")->click();
    });
    // After that success, the first failure is told again; the OK that follows in the same streak
    // adds nothing, and the file keeps the successful bytes.
    EXPECT_EQ(h.dialogs.messages, (QStringList{told, told}));
    EXPECT_FALSE(h.preferences()->isVisible());
    EXPECT_EQ(onDisk(), stored);

    // Closing after a success: the failure is told, then the window closes.
    h.toolbar(QStringLiteral("Clear Both List"));
    scene.save([&] { h.window->close(); });
    // A failure on close is still told before the window hides, and the exit code is 0.
    EXPECT_EQ(h.dialogs.messages, (QStringList{told, told, told}));
    EXPECT_TRUE(h.window->isHidden());
    EXPECT_EQ(h.exitCodes, QList<int>{0});
    EXPECT_EQ(onDisk(), stored);
    h.app.reset();
}
