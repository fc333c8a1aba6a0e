// Storing, listing, showing, retitling, deleting, sorting again and emptying
// saved lists through the main window's handlers.
#include "../../support/widgets/DrawnPixels.h"
#include "DocumentsFixture.h"

#include "../../support/DamagedSavedLists.h"
#include "documents/SavedLists.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace orvanel;
using orvanel::testing::DocumentsFixture;
using platform::Answer;

namespace {

using SavedListsCommands = DocumentsFixture;

} // namespace

TEST_F(SavedListsCommands, storingNeedsOnePaneWithText)
{
    controls.TextArea1->setText(QStringLiteral("  \n\t"));
    controls.TextArea2->setText(QStringLiteral(" "));
    docs->savelistodatabase_Action();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("There is nothing to save")});
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(SavedListsCommands, storeListsNewestFirstWithTitleRules)
{
    clipboard.contents = QStringLiteral("something the user copied elsewhere");
    storeList(QStringLiteral("b\na\n"), QString(), QStringLiteral("   "));
    storeList(QStringLiteral("x\ny"), QStringLiteral("X\nY\n"), QStringLiteral("  It's \"mine\"  "));

    ASSERT_EQ(rowCount(), 2);
    EXPECT_EQ(cell(0, 1), QStringLiteral("  It's \"mine\"  "));
    EXPECT_EQ(cell(1, 1), QStringLiteral("Untitled"));
    EXPECT_TRUE(QDateTime::fromString(cell(0, 0), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid())
        << cell(0, 0).toStdString();
    EXPECT_GT(cell(0, 2).toLongLong(), cell(1, 2).toLongLong());
    EXPECT_EQ(docs->nowrow, -1);
    EXPECT_EQ(docs->nowid, -1);
    EXPECT_TRUE(controls.thelist->selectionModel()->selectedIndexes().isEmpty());
    // The staging leaves the sorted pane's text on the clipboard and in the staging pane.
    EXPECT_EQ(clipboard.contents, QStringLiteral("X\nY\n"));
    EXPECT_EQ(text(controls.printarea), QStringLiteral("X\nY\n"));

    // The empty sorted pane was stored empty, not as the clipboard's old text.
    const documents::DatabaseResult<std::optional<documents::savedlist>> loaded =
        docs->savedLists().load(cell(1, 2).toLongLong());
    ASSERT_TRUE(loaded.ok());
    const std::optional<documents::savedlist>& first = *loaded;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unsorted, QStringLiteral("b\na\n"));
    EXPECT_EQ(first->sorted, QString());
}

TEST_F(SavedListsCommands, showingAListFollowsItsKey)
{
    storeList(QStringLiteral("one\r\ntwo"), QStringLiteral("ONE\nTWO"), QStringLiteral("first"));
    storeList(QStringLiteral("u2"), QStringLiteral("s2"), QStringLiteral("second"));
    controls.TextArea3->setFirstLineCentred(true);

    clickRow(1);
    // The list comes back exactly as it was stored, line ends and all.
    EXPECT_EQ(text(controls.TextArea3), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(text(controls.TextArea5), QStringLiteral("ONE\nTWO"));
    EXPECT_EQ(docs->nowrow, 1);
    EXPECT_EQ(docs->nowid, cell(1, 2).toLongLong());
    EXPECT_EQ(docs->oldtitle, QStringLiteral("first"));
    EXPECT_FALSE(docs->currentyupdated);

    // Listing again leaves the panes but drops the selection.
    docs->updatelist();
    EXPECT_EQ(docs->nowrow, -1);
    EXPECT_EQ(text(controls.TextArea5), QStringLiteral("ONE\nTWO"));

    // A click on an empty list changes nothing, the buttons included: the
    // rules would enable "Copy Unsorted List" for the source pane's text.
    button("Pushbutton1")->setEnabled(false);
    static_cast<documents::SavedListsModel*>(controls.thelist->model())->setRows({});
    docs->thelist_CellClick(0, 0);
    docs->goshow(0, 0);
    EXPECT_FALSE(button("Pushbutton1")->isEnabled());
    EXPECT_EQ(text(controls.TextArea3), QStringLiteral("one\r\ntwo"));
}

TEST_F(SavedListsCommands, longListsShowWholeLeftAlignedAndDrawn)
{
    // Long enough for the two panes to be filled at once.
    const auto entries = [](int count, int from) {
        QString text;
        for (int n = 0; n < count; ++n)
            text += QStringLiteral("entry ") + QString::number(from + n) + QLatin1Char('\n');
        return text;
    };
    storeList(entries(20000, 0), entries(20000, 100000), QStringLiteral("first"));
    storeList(entries(15000, 500000), entries(15000, 700000), QStringLiteral("second"));
    for (platform::ListPane* pane : {controls.TextArea3, controls.TextArea5}) {
        pane->resize(300, 200);
        pane->setFirstLineCentred(true);
    }
    // Each list twice, so that panes already given a list are given another.
    for (int row : {1, 0, 1}) {
        SCOPED_TRACE(row);
        clickRow(row);
        EXPECT_EQ(text(controls.TextArea3), row == 1 ? entries(20000, 0) : entries(15000, 500000));
        EXPECT_EQ(text(controls.TextArea5), row == 1 ? entries(20000, 100000) : entries(15000, 700000));
        for (platform::ListPane* pane : {controls.TextArea3, controls.TextArea5}) {
            EXPECT_EQ(pane->cursorPosition(), 0);
            const QImage shown = orvanel::testing::drawnPixels(pane->viewport());
            const QRgb background = shown.pixel(shown.width() - 1, shown.height() - 1);
            int inked = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width() / 2; ++x)
                    inked += shown.pixel(x, y) != background;
            EXPECT_GT(inked, 100);
        }
    }
}

TEST_F(SavedListsCommands, showingRecordsTheListOnlyOnceItIsRead)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("first"));
    storeList(QStringLiteral("u2"), QStringLiteral("s2"), QStringLiteral("second"));
    clickRow(0);
    const std::int64_t shown = docs->nowid;

    // The file cannot be opened: the panes still show "second", so that stays selected.
    ASSERT_TRUE(QFile::rename(dbfile, dbfile + QStringLiteral(".away")));
    clickRow(1);
    EXPECT_EQ(docs->nowid, shown);
    EXPECT_EQ(docs->nowrow, 0);
    EXPECT_EQ(text(controls.TextArea3), QStringLiteral("u2"));
    // An edit of the clicked row's title is not asked about as the shown list's
    // title: the clicked row keeps its own title, the shown one is untouched.
    editCell(1, 1, QStringLiteral("edited"));
    EXPECT_TRUE(dialogs.confirmations.isEmpty());
    EXPECT_EQ(cell(1, 1), QStringLiteral("first"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("second"));
    ASSERT_TRUE(QFile::rename(dbfile + QStringLiteral(".away"), dbfile));

    // "Delete List" now removes the list on screen, not the clicked row.
    dialogs.answers.push_back(Answer::Yes);
    button("PushButton5")->click();
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    EXPECT_EQ(dialogs.confirmations[0].message, QStringLiteral("Do You Want to Delete second?"));
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("first"));

    // A row that another copy of the program deleted shows nothing and selects nothing.
    ASSERT_TRUE(documents::SavedLists(dbfile).remove(cell(0, 2).toLongLong()).ok());
    clickRow(0);
    EXPECT_EQ(docs->nowid, -1);
    EXPECT_EQ(docs->nowrow, -1);
    EXPECT_EQ(text(controls.TextArea3), QString());
}

TEST_F(SavedListsCommands, aControlsFailureIsShownAndGoesNoFurther)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("first"));
    clickRow(0);
    // No answer is scripted, so asking to delete fails inside the handler.
    button("PushButton5")->click();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Orvanel could not complete this command.\n")))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(rowCount(), 1);

    // Wiring the controls again does not run a handler twice.
    docs->connectControls();
    dialogs.answers.push_back(Answer::Yes);
    button("PushButton5")->click();
    EXPECT_EQ(dialogs.confirmations.size(), 2);
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(SavedListsCommands, retitleYesStoresNoRestores)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("first"));
    storeList(QStringLiteral("u2"), QStringLiteral("s2"), QStringLiteral("second"));
    clickRow(1);

    // "Yes": stored, only that row changes.
    dialogs.answers.push_back(Answer::Yes);
    editCell(1, 1, QStringLiteral("Bob's list"));
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    EXPECT_EQ(dialogs.confirmations[0].title, QString());
    EXPECT_EQ(dialogs.confirmations[0].message, QStringLiteral("Do You Want to Change the Title to Bob's list?"));
    EXPECT_EQ(dialogs.confirmations[0].explanation, QStringLiteral("By selecting 'Yes', The Title will be changed."));
    EXPECT_EQ(dialogs.confirmations[0].defaultAnswer, Answer::Yes);
    EXPECT_EQ(docs->oldtitle, QStringLiteral("Bob's list"));
    EXPECT_FALSE(docs->isdirty);
    EXPECT_TRUE(docs->currentyupdated);

    // A second edit without a new click asks nothing.
    editCell(1, 1, QStringLiteral("again"));
    EXPECT_EQ(dialogs.confirmations.size(), 1);

    // A new click, then "No": the stored title comes back.
    clickRow(0);
    clickRow(1);
    dialogs.answers.push_back(Answer::No);
    editCell(1, 1, QStringLiteral("rejected"));
    EXPECT_EQ(dialogs.confirmations.size(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("Bob's list"));

    docs->updatelist();
    EXPECT_EQ(cell(1, 1), QStringLiteral("Bob's list"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("second"));

    // An empty title may be stored.
    clickRow(0);
    dialogs.answers.push_back(Answer::Yes);
    editCell(0, 1, QString());
    docs->updatelist();
    EXPECT_EQ(cell(0, 1), QString());
}

TEST_F(SavedListsCommands, failedRetitleRestoresTheOldTitleAndSaysSo)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("first"));
    clickRow(0);
    ASSERT_TRUE(documents::SavedLists(dbfile).remove(docs->nowid).ok()); // gone behind our back

    dialogs.answers.push_back(Answer::Yes);
    editCell(0, 1, QStringLiteral("new title"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("first"));
    EXPECT_EQ(docs->oldtitle, QStringLiteral("first"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("The Title could not be changed")));
}

TEST_F(SavedListsCommands, deleteAsksAndNoChangesNothing)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("it's \"one\""));
    docs->PushButton5_Action(); // nothing selected: nothing asked
    EXPECT_TRUE(dialogs.confirmations.isEmpty());

    clickRow(0);
    dialogs.answers.push_back(Answer::No);
    docs->PushButton5_Action();
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    EXPECT_EQ(dialogs.confirmations[0].title, QStringLiteral("Delete List"));
    EXPECT_EQ(dialogs.confirmations[0].message, QStringLiteral("Do You Want to Delete it's \"one\"?"));
    EXPECT_EQ(dialogs.confirmations[0].explanation,
              QStringLiteral("By selecting 'Yes', This List will be Removed From the Database."));
    EXPECT_EQ(dialogs.confirmations[0].defaultAnswer, Answer::Yes) << "unlike emptying, \"No\" is not made the default";
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(docs->nowrow, 0);
    EXPECT_EQ(text(controls.TextArea3), QStringLiteral("u1"));

    dialogs.answers.push_back(Answer::Yes);
    docs->PushButton5_Action();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(docs->nowid, -1);
    EXPECT_EQ(docs->nowrow, -1);
    EXPECT_EQ(text(controls.TextArea3), QString());
    EXPECT_EQ(text(controls.TextArea5), QString());
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(SavedListsCommands, sortListAgainPutsTheSourceBack)
{
    storeList(QStringLiteral("pear\rapple\r\nfig"), QStringLiteral("APPLE\nFIG\nPEAR\n"), QStringLiteral("Fruit"));
    clickRow(0);
    controls.TextArea1->setText(QStringLiteral("replaced"));
    controls.TextArea2->setText(QStringLiteral("replaced too"));
    controls.sortedcount->setText(QStringLiteral("3"));
    controls.sortedlisttitle->setText(QStringLiteral("other"));
    controls.p->setCurrentIndex(1);

    docs->PushButton4_Action();
    // Every carriage return becomes a line feed: a CR LF pair two of them.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("pear\napple\n\nfig"));
    EXPECT_EQ(text(controls.TextArea2), QString());
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("3"));
    EXPECT_EQ(controls.sortedcount->text(), QStringLiteral("0"));
    EXPECT_EQ(controls.p->currentIndex(), 0);
    EXPECT_EQ(controls.sortedlisttitle->text(), QStringLiteral("Fruit"));
    EXPECT_EQ(text(controls.printarea), QString());
    EXPECT_EQ(docs->nowrow, 0) << "the saved list stays selected";

    // A blank saved source does nothing.
    controls.TextArea3->clear();
    controls.TextArea1->setText(QStringLiteral("kept"));
    docs->PushButton4_Action();
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("kept"));
}

TEST_F(SavedListsCommands, emptyingAsksThenEmpties)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("first"));
    clickRow(0);

    dialogs.answers.push_back(Answer::No);
    docs->emptydatabase_Action();
    ASSERT_EQ(dialogs.confirmations.size(), 1);
    const platform::Confirmation& asked = dialogs.confirmations[0];
    EXPECT_EQ(asked.title, QStringLiteral("Empty Database"));
    EXPECT_EQ(asked.message, QStringLiteral("Do You Want to Remove All Entries from the Database ?"));
    EXPECT_EQ(
        asked.explanation,
        QStringLiteral("By selecting 'Yes', All the Lists in the Database will be deleted and will not retrievable"));
    EXPECT_EQ(asked.defaultAnswer, Answer::No);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    dialogs.answers.push_back(Answer::Yes);
    docs->emptydatabase_Action();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(docs->nowrow, -1);
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("The Database has been emptied")});
    EXPECT_EQ(text(controls.TextArea3), QStringLiteral("u1")) << "the shown list's panes are left";
}

TEST_F(SavedListsCommands, databaseRefusalsAreReportedNotCalledSuccess)
{
    storeList(QStringLiteral("u1"), QStringLiteral("s1"), QStringLiteral("kept"));

    // Another connection holds the write lock: storing waits, then says so.
    docs->setBusyTimeout(100);
    {
        documents::Connection holder(dbfile, 0);
        ASSERT_TRUE(holder.open());
        ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN IMMEDIATE")));
        controls.TextArea1->setText(QStringLiteral("new"));
        docs->savelistodatabase_Action();
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_EQ(dialogs.messages[0], QStringLiteral("The List could not be saved to the Database\n"
                                                      "The Database is in use by another program. Please try again."));
        dialogs.answers.push_back(Answer::Yes);
        docs->emptydatabase_Action();
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("The Database cannot be emptied\n")));
        clickRow(0);
        dialogs.answers.push_back(Answer::Yes);
        docs->PushButton5_Action();
        ASSERT_EQ(dialogs.messages.size(), 3);
        EXPECT_TRUE(
            dialogs.messages[2].startsWith(QStringLiteral("The List could not be deleted from the Database\n")));
        ASSERT_TRUE(holder.commit());
    }
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(cell(0, 1), QStringLiteral("kept"));

    // The file is gone: emptying says it cannot, storing says it could not.
    ASSERT_TRUE(QFile::rename(dbfile, dbfile + QStringLiteral(".away")));
    dialogs.messages.clear();
    dialogs.answers.push_back(Answer::Yes);
    docs->emptydatabase_Action();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("The Database cannot be emptied")});
    // The panes are staged only once the file is open, so nothing was staged.
    clipboard.contents = QStringLiteral("copied elsewhere");
    controls.printarea->setPlainText(QStringLiteral("staged before"));
    docs->savelistodatabase_Action();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_TRUE(dialogs.messages[1].startsWith(QStringLiteral("The List could not be saved to the Database")));
    EXPECT_EQ(clipboard.contents, QStringLiteral("copied elsewhere"));
    EXPECT_EQ(text(controls.printarea), QStringLiteral("staged before"));
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("new"));
    // Listing keeps the old rows when the file cannot be opened.
    docs->updatelist();
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(SavedListsCommands, damagedFileShowsWhatCouldBeReadSaysSoOnceAndIsKept)
{
    ASSERT_TRUE(orvanel::testing::storeFortyLists(dbfile));
    ASSERT_TRUE(orvanel::testing::damageMatealPage(dbfile, orvanel::testing::DamagedPage::MiddleLeaf));
    const QByteArray damaged = orvanel::testing::fileBytes(dbfile);

    docs->updatelist();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0],
              QStringLiteral("The file of saved lists is damaged or is not a database:\n%1\n"
                             "(database disk image is malformed)\n"
                             "Only the lists that could be read are shown, and the file is left as it is: "
                             "no list is stored in it or deleted from it. "
                             "Move it away and start Orvanel again to begin a new one.")
                  .arg(QDir::toNativeSeparators(dbfile)));
    const int shown = rowCount();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, orvanel::testing::fortyLists);
    EXPECT_EQ(cell(0, 1), QStringLiteral("list 40"));
    EXPECT_EQ(cell(shown - 1, 1), QStringLiteral("list %1").arg(orvanel::testing::fortyLists + 1 - shown));

    // Listing again says nothing more; a list that could be read is shown.
    docs->updatelist();
    EXPECT_EQ(dialogs.messages.size(), 1);
    clickRow(0);
    EXPECT_EQ(text(controls.TextArea5), QStringLiteral("sorted 40"));

    // Storing and deleting keep their own messages and write nothing.
    const QString damagedReason =
        QStringLiteral("The file of saved lists is damaged (database disk image is malformed).");
    controls.TextArea1->setText(QStringLiteral("new list"));
    docs->savelistodatabase_Action();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1], QStringLiteral("The List could not be saved to the Database\n") + damagedReason);
    dialogs.answers.push_back(Answer::Yes);
    docs->PushButton5_Action();
    ASSERT_EQ(dialogs.messages.size(), 3);
    EXPECT_EQ(dialogs.messages[2], QStringLiteral("The List could not be deleted from the Database\n") + damagedReason);
    EXPECT_EQ(rowCount(), shown);
    EXPECT_TRUE(orvanel::testing::fileBytes(dbfile) == damaged);
}
