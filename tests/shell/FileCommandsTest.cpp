// Loading and saving list files from the main window's File menu: the busy
// cursor is up only while a file is read or written, never over a panel or a
// message, and a long list reaches the source pane exactly as the file has it.
#include "ShellHarness.h"

#include "../support/FailingSave.h"
#include "../support/FileBytes.h"

#include "platform/pane/ListPane.h"
#include "platform/qt/QtDialogs.h"
#include "shell/MenuBarMac.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

using namespace orvanel;

namespace {

// Notes whether the busy cursor is showing each time the user is asked or told something.
class CursorDialogs : public orvanel::testing::FakeDialogs {
public:
    QList<bool> busyAtPanel;
    QList<bool> busyAtMessage;
    void showMessage(const QString& text) override
    {
        busyAtMessage << (QGuiApplication::overrideCursor() != nullptr);
        FakeDialogs::showMessage(text);
    }
    std::optional<QString> openPanel(const platform::OpenPanel& panel) override
    {
        busyAtPanel << (QGuiApplication::overrideCursor() != nullptr);
        return FakeDialogs::openPanel(panel);
    }
    std::optional<QString> savePanel(const platform::SavePanel& panel) override
    {
        busyAtPanel << (QGuiApplication::overrideCursor() != nullptr);
        return FakeDialogs::savePanel(panel);
    }
};

// Messages are recorded; the save panel is the program's own, on the screen:
// the name it shows is read and Save is pressed on it unchanged.
class RealSavePanel : public orvanel::testing::FakeDialogs {
public:
    QStringList shownNames;
    std::optional<QString> savePanel(const platform::SavePanel& panel) override
    {
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            shownNames << (nameEdit ? nameEdit->text() : QString());
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr)
                save->click();
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        return platform::QtDialogs().savePanel(panel);
    }
};

struct FileHarness : orvanel::testing::ShellFakes {
    CursorDialogs cursorDialogs;
    std::unique_ptr<shell::Window1> window;
    QList<bool> busyWhileFilling;

    // Panels and messages go to `shown` when given.
    explicit FileHarness(platform::Dialogs* shown = nullptr)
    {
        platform::Services s = services();
        s.dialogs = shown ? shown : &cursorDialogs;
        shell::Window1::Hooks hooks;
        hooks.options = [] { return sorting::SortOptions{}; };
        window = std::make_unique<shell::Window1>(s, hooks);
        QObject::connect(window->TextArea1, &platform::ListPane::textChanged,
                         [this] { busyWhileFilling << (QGuiApplication::overrideCursor() != nullptr); });
    }
    void menu(const char* item) { window->menuBarMac()->item(QString::fromLatin1(item))->trigger(); }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = home.documents() + QLatin1Char('/') + name;
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

QString longList(const QString& lineEnd)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("entry %1").arg(i) + lineEnd;
    return text;
}

} // namespace

TEST(FileCommands, longListsLoadExactlyUnderTheBusyCursor)
{
    struct Case {
        const char* what;
        QString text;
        int lines;
    };
    const Case cases[] = {
        {"line feeds", longList(QStringLiteral("\n")), 20000},
        {"carriage returns and line feeds", longList(QStringLiteral("\r\n")), 20000},
        {"blank lines between", longList(QStringLiteral("\n \n")), 20000},
        {"carriage returns alone", longList(QStringLiteral("\r")), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileHarness h;
        h.cursorDialogs.openChoices.push_back(h.write(QStringLiteral("list.txt"), c.text.toUtf8()));
        h.menu("FileLoadList");

        EXPECT_EQ(h.window->TextArea1->text(), c.text);
        EXPECT_EQ(h.window->unsortedcount->text(), QString::number(c.lines));
        EXPECT_EQ(h.cursorDialogs.busyAtPanel, QList<bool>{false});
        ASSERT_FALSE(h.busyWhileFilling.isEmpty());
        EXPECT_TRUE(h.busyWhileFilling.first());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(h.cursorDialogs.messages.isEmpty());
    }
}

TEST(FileCommands, messagesAfterLoadingAndSavingComeWithoutTheBusyCursor)
{
    FileHarness h;
    // A file that is not there.
    h.cursorDialogs.openChoices.push_back(h.home.documents() + QStringLiteral("/gone.txt"));
    h.menu("FileLoadList");
    // A save that succeeds, and one into a folder that does not exist.
    h.window->TextArea1->setText(QStringLiteral("b\na"));
    h.cursorDialogs.saveChoices.push_back(h.home.documents() + QStringLiteral("/saved.txt"));
    h.menu("FileSaveUnsortedList");
    h.cursorDialogs.saveChoices.push_back(h.home.documents() + QStringLiteral("/no/such/folder/saved.txt"));
    h.menu("FileSaveUnsortedList");

    ASSERT_EQ(h.cursorDialogs.messages.size(), 3);
    EXPECT_EQ(h.cursorDialogs.messages[0], QStringLiteral("Orvanel is unable to Open gone.txt"));
    EXPECT_EQ(h.cursorDialogs.messages[1], QStringLiteral("Source List Saved"));
    EXPECT_EQ(h.cursorDialogs.busyAtMessage, (QList<bool>{false, false, false}));
    EXPECT_EQ(h.cursorDialogs.busyAtPanel, (QList<bool>{false, false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QFile saved(h.home.documents() + QStringLiteral("/saved.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("b\na"));
}

TEST(FileCommands, aSaveThatFailsKeepsTheOldFileAndSaysWhyInsteadOfSaved)
{
    // About 10 KB: more than the file-size limit allows, less than one write buffer.
    const QString list = longList(QStringLiteral("\n")).left(10 * 1024);
    for (orvanel::testing::SaveFailure failure :
         {orvanel::testing::SaveFailure::FullDisk, orvanel::testing::SaveFailure::FileSizeLimit,
          orvanel::testing::SaveFailure::ReadOnlyFolder, orvanel::testing::SaveFailure::DirectoryInTheWay,
          orvanel::testing::SaveFailure::MissingFolder}) {
        SCOPED_TRACE(orvanel::testing::nameOf(failure));
        FileHarness h;
        orvanel::testing::FailingSave scene(h.home.path(), failure, QStringLiteral("list.txt"), "the old list\n");
        if (!scene.unavailable().isEmpty()) {
            std::printf("[ note ] %s not staged here: %s\n", orvanel::testing::nameOf(failure),
                        qPrintable(scene.unavailable()));
            continue;
        }
        h.window->TextArea1->setText(list);
        h.window->TextArea2->setText(list);
        h.cursorDialogs.saveChoices.push_back(scene.target());
        h.cursorDialogs.saveChoices.push_back(scene.target());
        scene.save([&] {
            h.menu("FileSaveUnsortedList");
            h.menu("FileSaveSortedList");
        });
        ASSERT_EQ(h.cursorDialogs.messages.size(), 2);
        for (const QString& message : h.cursorDialogs.messages) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Orvanel is unable to Save list.txt\n")))
                << qPrintable(message);
            EXPECT_TRUE(message.contains(scene.expectedReason())) << qPrintable(message);
        }
        EXPECT_TRUE(scene.nothingChanged());
        EXPECT_EQ(h.window->TextArea1->text(), list);
    }
}

TEST(FileCommands, anRtfFilesLineAndParagraphSeparatorsEndEntries)
{
    FileHarness h;
    h.cursorDialogs.openChoices.push_back(
        h.write(QStringLiteral("list.rtf"),
                QByteArray("{\\rtf1\\ansi pear\\uc0\\u8232 apple\\par banana\\uc0\\u8233 cherry\\par fig\\par}")));
    h.menu("FileLoadList");
    EXPECT_EQ(h.window->TextArea1->text(), QStringLiteral("pear\napple\nbanana\ncherry\nfig\n"));
    EXPECT_EQ(h.window->unsortedcount->text(), QStringLiteral("5"));
    h.menu("EditAscendingSort");
    EXPECT_EQ(h.window->sortedcount->text(), QStringLiteral("5"));
    EXPECT_EQ(h.window->TextArea2->text(), QStringLiteral("apple\nbanana\ncherry\nfig\npear\n"));
}

TEST(FileCommands, theSavePanelOffersTheTitleAsTypedAndTheListIsSavedUnderIt)
{
    // The file gets ".txt" unless the name already ends in it.
    struct Case {
        const char* title;
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"  My List  ", "  My List  ", "  My List  .txt"},
        {".hidden list", ".hidden list", ".hidden list.txt"},
        {"Books 1/2", "Books 1-2", "Books 1-2.txt"}, // a slash would lead out of the folder
        {"   ", "Untitled", "Untitled.txt"},
        {"My Book Club: 2024/25 picks", "My Book Club: 2024-25 picks", "My Book Club: 2024-25 picks.txt"},
        {"v1.2 notes", "v1.2 notes", "v1.2 notes.txt"},
        {"notes.txt", "notes.txt", "notes.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        RealSavePanel panel;
        FileHarness h(&panel);
        h.window->TextArea2->setText(QStringLiteral("APPLES\npears\n"));
        h.window->sortedlisttitle->setText(QString::fromUtf8(c.title));
        h.menu("FileSaveSortedList");

        const QString file = QString::fromUtf8(c.file);
        EXPECT_EQ(panel.shownNames, QStringList{QString::fromUtf8(c.name)});
        EXPECT_EQ(QDir(h.home.documents()).entryList(QDir::Files | QDir::Hidden), QStringList{file});
        EXPECT_EQ(orvanel::testing::fileBytes(h.home.documents() + QLatin1Char('/') + file),
                  QByteArray("APPLES\npears\n"));
        EXPECT_EQ(panel.messages, QStringList{QStringLiteral("Sorted List Saved")});
    }
}

namespace {

// Both panels are the program's own, on the screen: Save is pressed on the
// save panel as shown; the open panel's folder view is read once it has
// listed the folder, and the named file is typed and opened.
class RealPanels : public RealSavePanel {
public:
    QString open;
    QStringList listed; // the files the open panel showed
    std::optional<QString> openPanel(const platform::OpenPanel& panel) override
    {
        QTimer poll;
        poll.setInterval(10);
        int polls = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
            const QModelIndex folder = view ? view->rootIndex() : QModelIndex();
            // The folder is read on a thread of Qt's; a panel that shows nothing is given up on.
            if ((!view || view->model()->rowCount(folder) == 0) && ++polls < 1000)
                return;
            poll.stop();
            for (int row = 0; view && row < view->model()->rowCount(folder); ++row)
                listed << view->model()->index(row, 0, folder).data().toString();
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            QPushButton* openButton = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
            if (nameEdit && openButton && listed.contains(open)) {
                nameEdit->setText(open);
                openButton->click();
            }
            if (dialog->isVisible())
                dialog->reject();
        });
        poll.start();
        return platform::QtDialogs().openPanel(panel);
    }
};

} // namespace

// Saved with ".txt", a list is among the files "Load List" shows, and loads
// back as it was; a file saved under the bare title was not.
TEST(FileCommands, aSavedListShowsInLoadListAndComesBack)
{
    RealPanels panels;
    FileHarness h(&panels);
    h.write(QStringLiteral("My Book Club: 2023-24 picks"), "saved under the bare title\n");
    h.window->TextArea2->setText(QStringLiteral("APPLES\npears\n"));
    h.window->sortedlisttitle->setText(QStringLiteral("My Book Club: 2024/25 picks"));
    h.menu("FileSaveSortedList");

    panels.open = QStringLiteral("My Book Club: 2024-25 picks.txt");
    h.menu("FileLoadList");
    EXPECT_EQ(panels.listed, QStringList{panels.open});
    EXPECT_EQ(h.window->TextArea1->text(), QStringLiteral("APPLES\npears\n"));
    EXPECT_EQ(panels.messages, QStringList{QStringLiteral("Sorted List Saved")});
}
