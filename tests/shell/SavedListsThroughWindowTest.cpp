// The saved lists driven through the started program: the database made at
// start-up, the window's buttons and list, and the preferences window's emptying.
#include "../support/DamagedSavedLists.h"
#include "ShellHarness.h"

#include "documents/SavedListsDatabase.h"
#include "platform/pane/ListPane.h"
#include "shell/App.h"
#include "shell/MenuBarMac.h"
#include "shell/Window1.h"
#include "sorting/widgets/preferencesWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orvanel;
using platform::Answer;

namespace {

struct Started : orvanel::testing::StartedApp {
    // Reads the text in one cell of the saved-lists table through the view's model.
    QString cell(int row, int column) const { return window->thelist->model()->index(row, column).data().toString(); }
};

} // namespace

TEST(SavedListsThroughWindow, storeShowRetitleDeleteAndEmpty)
{
    Started h;
    h.home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    ASSERT_TRUE(h.start());
    // With the identifier written, the start creates sortedlist.db in a folder of that name under
    // application data, and dbfile holds exactly that path.
    EXPECT_TRUE(QFile::exists(h.home.applicationData() + QStringLiteral("/com.pellacor.orvanel/sortedlist.db")));
    EXPECT_EQ(h.app->dbfile, h.home.applicationData() + QStringLiteral("/com.pellacor.orvanel/sortedlist.db"));
    EXPECT_TRUE(h.dialogs.messages.isEmpty());

    shell::Window1& w = *h.window;
    w.TextArea1->setText(QStringLiteral("pear\napple\nfig\n"));
    w.menuBarMac()->item(QStringLiteral("EditAscendingSort"))->trigger();
    ASSERT_FALSE(w.TextArea2->text().isEmpty());
    const QString sorted = w.TextArea2->text();
    w.sortedlisttitle->setText(QStringLiteral("Fruit"));
    w.savelistodatabase->click();
    EXPECT_EQ(h.dialogs.messages, QStringList{QStringLiteral("Lists Saved to the Database")});
    ASSERT_EQ(w.thelist->model()->rowCount(), 1);
    EXPECT_EQ(h.cell(0, 1), QStringLiteral("Fruit"));
    // A new listing keeps the list's columns as laid out.
    EXPECT_EQ(w.thelist->columnWidth(0), 180);
    EXPECT_TRUE(w.thelist->isColumnHidden(2));

    w.p->setCurrentIndex(1);
    // Tab 1 shows the saved lists; with nothing selected the delete button is disabled.
    EXPECT_FALSE(w.PushButton5->isEnabled());
    w.thelist->selectRow(0);
    // Selecting the row fills the sorted and unsorted panes with what was saved and enables both
    // buttons.
    EXPECT_EQ(w.TextArea5->text(), sorted);
    EXPECT_EQ(w.TextArea3->text(), QStringLiteral("pear\napple\nfig\n"));
    EXPECT_TRUE(w.PushButton5->isEnabled());
    EXPECT_TRUE(w.PushButton4->isEnabled());

    // The title is edited in the list's own cell editor and the edit ended with Return.
    h.dialogs.answers.push_back(Answer::Yes);
    w.thelist->setFocus();
    w.thelist->edit(w.thelist->model()->index(0, 1));
    // The cell editor is looked up as a QLineEdit among the viewport's children.
    auto* editor = w.thelist->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("Fruit's list"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &press);
    // Runs the posted work, so the edit is committed and the confirmation asked before the check.
    QApplication::processEvents();
    ASSERT_EQ(h.dialogs.confirmations.size(), 1);
    EXPECT_EQ(h.dialogs.confirmations[0].message, QStringLiteral("Do You Want to Change the Title to Fruit's list?"));

    // PushButton4 loads the selected list back onto tab 0; its title and its unsorted count of
    // three lines come back with it.
    w.PushButton4->click();
    EXPECT_EQ(w.p->currentIndex(), 0);
    EXPECT_EQ(w.sortedlisttitle->text(), QStringLiteral("Fruit's list"));
    EXPECT_EQ(w.unsortedcount->text(), QStringLiteral("3"));

    w.p->setCurrentIndex(1);
    h.dialogs.answers.push_back(Answer::Yes);
    // After a confirmed delete no rows remain, so the delete button is disabled again.
    w.PushButton5->click();
    EXPECT_EQ(h.dialogs.confirmations.last().message, QStringLiteral("Do You Want to Delete Fruit's list?"));
    EXPECT_EQ(w.thelist->model()->rowCount(), 0);
    EXPECT_FALSE(w.PushButton5->isEnabled());

    w.p->setCurrentIndex(0);
    w.savelistodatabase->click();
    ASSERT_EQ(w.thelist->model()->rowCount(), 1);
    h.dialogs.messages.clear();
    h.dialogs.answers.push_back(Answer::Yes);
    // Saves once more so there is a row to remove, then calls emptyDatabase directly, with a Yes
    // already queued.
    h.app->preferences()->emptyDatabase();
    EXPECT_EQ(w.thelist->model()->rowCount(), 0);
    EXPECT_EQ(h.dialogs.messages, QStringList{QStringLiteral("The Database has been emptied")});
}

TEST(SavedListsThroughWindow, unusableDatabaseFileIsReportedAtStartAndKept)
{
    Started h; // no information file: the folder is "Not Found"
    const QString folder = h.home.applicationData() + QStringLiteral("/Not Found");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/sortedlist.db"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Known bytes that are not a database, so the test can check later that they are untouched.
    file.write(QByteArray("not a database at all\n").repeated(100));
    file.close();

    ASSERT_TRUE(h.start());
    // The start tells of the bad file once, leaves its bytes as they were, and lists nothing.
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    EXPECT_TRUE(h.dialogs.messages[0].contains(QStringLiteral("damaged or is not a database")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("not a database at all\n").repeated(100));
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);

    h.window->TextArea1->setText(QStringLiteral("x"));
    h.window->savelistodatabase->click();
    ASSERT_EQ(h.dialogs.messages.size(), 2);
    // Saving later fails with its own second message.
    EXPECT_TRUE(h.dialogs.messages[1].startsWith(QStringLiteral("The List could not be saved to the Database")));
}

TEST(SavedListsThroughWindow, somethingOtherThanAFileWhereTheDatabaseBelongsIsNamedAtStartAndAtEachStore)
{
    enum class Kind { Folder, Pipe, Socket, Device };
    struct Case {
        Kind kind;
        const char* what;
        QString reason;
    };
    const Case cases[] = {
        {Kind::Folder, "folder", QStringLiteral("it is a folder, not a file")},
        {Kind::Pipe, "pipe", QStringLiteral("it is a pipe, not a file")},
        {Kind::Socket, "socket", QStringLiteral("it is a socket, not a file")},
        {Kind::Device, "device", QStringLiteral("it is a device, not a file")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Started h; // no information file: the folder is "Not Found"
        const QString folder = h.home.applicationData() + QStringLiteral("/Not Found");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/sortedlist.db");
        const QByteArray name = QFile::encodeName(path);
        // Only the socket case sets this; the socket is closed at the end of its case.
        int socketHandle = -1;
        switch (c.kind) {
        case Kind::Folder: ASSERT_TRUE(QDir().mkdir(path)); break;
        case Kind::Pipe: ASSERT_EQ(::mkfifo(name.constData(), 0600), 0); break;
        case Kind::Socket: {
            socketHandle = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(socketHandle, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path must have room for the path plus a terminating zero, which the zeroed
            // address supplies.
            ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
            std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            // Binding creates the socket's file at the database path.
            ASSERT_EQ(::bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
            break;
        }
        // The device case puts a symbolic link to /dev/null at the database path.
        case Kind::Device: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), path)); break;
        }

        ASSERT_TRUE(h.start());
        // At start the message names the native path and the reason. On a store, below, it gives
        // only the reason after its own heading.
        EXPECT_EQ(h.dialogs.messages, QStringList{QStringLiteral("The database of saved lists cannot be opened:\n")
                                                  + QDir::toNativeSeparators(path) + QLatin1Char('\n') + c.reason})
            << qPrintable(h.dialogs.messages.join(QLatin1Char('|')));
        h.window->TextArea1->setText(QStringLiteral("x"));
        h.window->savelistodatabase->click();
        ASSERT_EQ(h.dialogs.messages.size(), 2);
        EXPECT_EQ(h.dialogs.messages[1], QStringLiteral("The List could not be saved to the Database\n") + c.reason)
            << qPrintable(h.dialogs.messages[1]);
        EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);
        if (socketHandle >= 0)
            ::close(socketHandle);
    }
}

TEST(SavedListsThroughWindow, damagedRootPageIsReportedOnceAtStart)
{
    Started h;
    h.home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    const documents::DatabaseLocation created =
        documents::databaseLocation(h.home.applicationData(), h.home.bundleContents());
    // Creates a real database where the started program will look for it, stores forty lists,
    // damages the root page, and records the bytes.
    ASSERT_TRUE(documents::CreateTable(created).ok());
    ASSERT_TRUE(orvanel::testing::storeFortyLists(created.dbfile));
    ASSERT_TRUE(orvanel::testing::damageMatealPage(created.dbfile, orvanel::testing::DamagedPage::Root));
    const QByteArray damaged = orvanel::testing::fileBytes(created.dbfile);

    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    EXPECT_TRUE(
        h.dialogs.messages[0].startsWith(QStringLiteral("The file of saved lists is damaged or is not a database:\n")));
    // The message carries the database's own error text in parentheses.
    EXPECT_TRUE(h.dialogs.messages[0].contains(QStringLiteral("(database disk image is malformed)")));
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);

    h.window->TextArea1->setText(QStringLiteral("x"));
    h.window->savelistodatabase->click();
    ASSERT_EQ(h.dialogs.messages.size(), 2);
    EXPECT_TRUE(h.dialogs.messages[1].startsWith(QStringLiteral("The List could not be saved to the Database\n"
                                                                "The file of saved lists is damaged")));
    // The failed store leaves the damaged file byte for byte as it was.
    EXPECT_TRUE(orvanel::testing::fileBytes(created.dbfile) == damaged);
}

TEST(SavedListsThroughWindow, lockedFileAtStartIsReportedOnceThenListedWhenFree)
{
    Started h;
    h.home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    const documents::DatabaseLocation created =
        documents::databaseLocation(h.home.applicationData(), h.home.bundleContents());
    ASSERT_TRUE(documents::CreateTable(created).ok());
    ASSERT_TRUE(orvanel::testing::storeFortyLists(created.dbfile));

    // Another program holds the file: no one else may even read it.
    documents::Connection holder(created.dbfile, 0);
    ASSERT_TRUE(holder.open());
    // An exclusive transaction on a second connection keeps the started program from reading the
    // file.
    ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(h.start());
    EXPECT_EQ(h.dialogs.messages,
              QStringList{QStringLiteral("The Saved Lists could not be read\n"
                                         "The Database is in use by another program. Please try again.")});
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);

    // Still held: showing the tab tries again and says so again.
    h.window->p->setCurrentIndex(1);
    // Showing the tab while the file is still held tries again and gives the same message a second
    // time.
    EXPECT_EQ(h.dialogs.messages.size(), 2);
    EXPECT_EQ(h.window->thelist->model()->rowCount(), 0);

    // Free: the next showing of the tab lists them, without a word.
    ASSERT_TRUE(holder.execute(QStringLiteral("ROLLBACK")));
    h.window->p->setCurrentIndex(0);
    h.window->p->setCurrentIndex(1);
    // After the rollback, leaving the tab and coming back lists all forty lists without a message,
    // with "list 40" in the first row.
    EXPECT_EQ(h.dialogs.messages.size(), 2);
    ASSERT_EQ(h.window->thelist->model()->rowCount(), orvanel::testing::fortyLists);
    EXPECT_EQ(h.cell(0, 1), QStringLiteral("list 40"));

    // And once listed, showing the tab does not read the file again.
    QFile::rename(created.dbfile, created.dbfile + QStringLiteral(".away"));
    h.window->p->setCurrentIndex(0);
    h.window->p->setCurrentIndex(1);
    EXPECT_EQ(h.window->thelist->model()->rowCount(), orvanel::testing::fortyLists);
}

TEST(SavedListsThroughWindow, aFileWhereTheFolderOfSavedListsBelongsIsNamed)
{
    Started h; // no information file: the folder is "Not Found"
    const QString folder = h.home.applicationData() + QStringLiteral("/Not Found");
    // Only the application-data folder is created; an empty file then takes the path that the
    // saved-lists folder would use.
    ASSERT_TRUE(QDir().mkpath(h.home.applicationData()));
    {
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(h.start());
    ASSERT_EQ(h.dialogs.messages.size(), 1);
    // The message names the path twice: once as the folder that cannot be created, and once in the
    // reason.
    EXPECT_EQ(h.dialogs.messages.first(),
              QStringLiteral("The folder for the saved lists cannot be created:\n") + QDir::toNativeSeparators(folder)
                  + QLatin1Char('\n') + QDir::toNativeSeparators(folder) + QStringLiteral(" is a file, not a folder"));
}
