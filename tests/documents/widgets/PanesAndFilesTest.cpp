// Loading, dropping and saving list files; counts, copies, clears, sharing and
// the HTML export of the staging pane.
#include "DocumentsFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTextCharFormat>
#include <QTextCursor>

#include <functional>
#include <stdexcept>

using namespace orvanel;
using orvanel::testing::DocumentsFixture;

namespace {

using PanesAndFiles = DocumentsFixture;

QString writeDocument(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    // The path is returned whether or not the write succeeded.
    return path;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a comparison fails visibly instead of
    // matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// This is a type of its own so that the reader test's predicate can pick it out with dynamic_cast.
struct OutOfBounds : std::out_of_range {
    OutOfBounds()
        : std::out_of_range("index past the end")
    {
    }
};

} // namespace

TEST_F(PanesAndFiles, loadShowsTheOpenPanelWithBothTypes)
{
    // A nullopt choice stands for the user cancelling the open panel.
    dialogs.openChoices.push_back(std::nullopt);
    controls.TextArea1->setText(QStringLiteral("kept\n"));
    // The button is disabled first, so seeing it enabled at the end shows the button rules ran
    // even after a cancelled load.
    button("Pushbutton1")->setEnabled(false);
    docs->loadlist();
    ASSERT_EQ(dialogs.openPanels.size(), 1);
    EXPECT_EQ(dialogs.openPanels[0].startFolder, home.documents());
    EXPECT_EQ(dialogs.openPanels[0].prompt, QStringLiteral("Select Text List to be Sorted"));
    ASSERT_EQ(dialogs.openPanels[0].types.size(), 2);
    EXPECT_EQ(dialogs.openPanels[0].types[0].extensions, QStringList{QStringLiteral("rtf")});
    EXPECT_TRUE(dialogs.openPanels[0].types[1].extensions.contains(QStringLiteral("txt")));
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("kept\n"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("1"));
    EXPECT_TRUE(button("Pushbutton1")->isEnabled()); // the button rules ran again
}

TEST_F(PanesAndFiles, loadsUtf8WithCrLfAndNonUtf8Files)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
        int count;
    };
    // A blank line is not counted, and CRLF stays as it is in the pane. Non-UTF-8 bytes are
    // converted instead of replaced, as the last check shows. A name ending in .rtfd is read as
    // plain text, and an empty file gives a count of 0.
    const Case cases[] = {
        {"list.txt", QByteArray("caf\xC3\xA9\r\n\r\nna\xC3\xAFve\r\n\xF0\x9F\x98\x80\r\n"),
         QString::fromUtf8("caf\xC3\xA9\r\n\r\nna\xC3\xAFve\r\n\xF0\x9F\x98\x80\r\n"), 3},
        {"windows.txt", QByteArray("caf\xE9\r\n\x93quoted\x94\r\n"),
         QString::fromUtf8("caf\xC3\xA9\r\n\xE2\x80\x9Cquoted\xE2\x80\x9D\r\n"), 2},
        {"list.rtfd", QByteArray("{\\rtf1 not read as RTF}"), QStringLiteral("{\\rtf1 not read as RTF}"), 1},
        {"empty.txt", QByteArray(), QString(), 0},
    };
    for (const Case& c : cases) {
        controls.TextArea1->setText(QStringLiteral("old text"));
        dialogs.openChoices.push_back(writeDocument(home.documents(), QString::fromUtf8(c.name), c.bytes));
        docs->loadlist();
        EXPECT_EQ(text(controls.TextArea1), c.expected) << c.name;
        EXPECT_EQ(controls.unsortedcount->text(), QString::number(c.count)) << c.name;
        EXPECT_FALSE(text(controls.TextArea1).contains(QChar::ReplacementCharacter)) << c.name;
    }
    // None of the loads shows a message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

TEST_F(PanesAndFiles, missingFileSaysSoAndKeepsThePane)
{
    controls.TextArea1->setText(QStringLiteral("kept"));
    dialogs.openChoices.push_back(home.documents() + QStringLiteral("/gone.txt"));
    docs->loadlist();
    // The message names only the file, not its folder, and the pane and count keep their earlier
    // values.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Orvanel is unable to Open gone.txt")});
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("kept"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("1"));
}

TEST_F(PanesAndFiles, rtfFilesGoThroughTheReaderOutOfBoundsUsesTheRawText)
{
    QStringList read;
    int mode = 0;
    // setRtfReader takes a reader and a predicate that says which exceptions fall back to the
    // file's raw text. mode 0 reads normally, 1 throws OutOfBounds and 2 throws any other error.
    docs->setRtfReader(
        {[&](documents::StagingPane& pane, const QByteArray& rtf) {
             read << QString::fromUtf8(rtf);
             if (mode == 1)
                 throw OutOfBounds();
             if (mode == 2)
                 throw std::runtime_error("broken");
             QTextCursor cursor(pane.document());
             cursor.insertText(QStringLiteral("from the reader\rsecond"));
             return pane.text();
         },
         [](const std::exception& error) { return dynamic_cast<const OutOfBounds*>(&error) != nullptr; }});
    // The mixed-case ".Rtf" still goes through the reader.
    const QString path = writeDocument(home.documents(), QStringLiteral("List.Rtf"), QByteArray("{\\rtf1 x}"));

    dialogs.openChoices.push_back(path);
    docs->loadlist();
    EXPECT_EQ(read, QStringList{QStringLiteral("{\\rtf1 x}")});
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("from the reader\nsecond"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("2"));

    mode = 1;
    dialogs.openChoices.push_back(path);
    docs->loadlist();
    // An exception the predicate accepts puts the raw RTF into the pane without a message.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("{\\rtf1 x}"));
    EXPECT_TRUE(dialogs.messages.isEmpty());

    mode = 2;
    dialogs.openChoices.push_back(path);
    docs->loadlist();
    // Any other exception gives the open message, and the pane keeps the raw text from the
    // previous load.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Orvanel is unable to Open List.Rtf")});
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("{\\rtf1 x}"));
}

TEST_F(PanesAndFiles, dropAppendsWithLineFeeds)
{
    controls.TextArea1->setText(QStringLiteral("first"));
    controls.printarea->setPlainText(QStringLiteral("stale"));
    docs->TextArea1_DropObject(QStringLiteral("a\r\nb\rc"));
    // A \r and a \n each become a line feed, so "a\r\nb\rc" arrives as "a\n\nb\nc". It is appended
    // to "first" without a separator. The count of 3 skips the blank line, and the staging pane is
    // cleared.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("firsta\n\nb\nc"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("3"));
    EXPECT_EQ(text(controls.printarea), QString());

    // An empty drop changes nothing.
    docs->TextArea1_DropObject(QString());
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("firsta\n\nb\nc"));

    // A real drop event on the pane goes to the end, not to the drop point.
    auto* data = new QMimeData;
    data->setText(QStringLiteral("\rdropped"));
    // The drop reaches the widget that took the drag's entry.
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(controls.TextArea1->viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(controls.TextArea1->viewport(), &drop);
    // The drop at (1, 1) lands at the end, and its leading \r becomes a line feed.
    EXPECT_EQ(text(controls.TextArea1), QStringLiteral("firsta\n\nb\nc\ndropped"));
    EXPECT_TRUE(drop.isAccepted());
    delete data;
}

TEST_F(PanesAndFiles, savesEitherPaneWhole)
{
    controls.TextArea1->setText(QStringLiteral("\nsource\n\n"));
    controls.TextArea2->setText(QStringLiteral("SORTED \xE9\n"));
    controls.sortedlisttitle->setText(QStringLiteral("Books 1/2"));

    const QString unsortedPath = home.documents() + QStringLiteral("/source.txt");
    dialogs.saveChoices.push_back(unsortedPath);
    docs->saveunsortlist();
    // The source is saved byte for byte, including its blank lines at the start and end.
    EXPECT_EQ(readBytes(unsortedPath), QByteArray("\nsource\n\n"));
    ASSERT_EQ(dialogs.savePanels.size(), 1);
    EXPECT_EQ(dialogs.savePanels[0].title, QStringLiteral("Save Source List As"));
    EXPECT_EQ(dialogs.savePanels[0].prompt, QStringLiteral("Select the Folder and Filename to save the Source List"));
    EXPECT_EQ(dialogs.savePanels[0].suggestedName, QString());
    EXPECT_EQ(dialogs.savePanels[0].startFolder, home.documents());
    ASSERT_EQ(dialogs.savePanels[0].types.size(), 1);
    EXPECT_EQ(dialogs.savePanels[0].types[0].name, QStringLiteral("Text File (*.txt)"));
    EXPECT_EQ(dialogs.savePanels[0].types[0].extensions, QStringList{QStringLiteral("txt")});
    EXPECT_EQ(dialogs.messages.takeLast(), QStringLiteral("Source List Saved"));

    const QString sortedPath = home.documents() + QStringLiteral("/sorted.txt");
    writeDocument(home.documents(), QStringLiteral("sorted.txt"), QByteArray("older and longer content"));
    dialogs.saveChoices.push_back(sortedPath);
    docs->savesortlist();
    // The sorted text is written as UTF-8, and the longer old content of the file is truncated
    // away.
    EXPECT_EQ(readBytes(sortedPath), QByteArray("SORTED \xC3\xA9\n"));
    EXPECT_EQ(dialogs.savePanels[1].title, QStringLiteral("Save Sorted List As"));
    EXPECT_EQ(dialogs.savePanels[1].prompt, QStringLiteral("Select the Folder and Filename to save the Sorted List"));
    // The slash in "Books 1/2" becomes a hyphen in the suggested name.
    EXPECT_EQ(dialogs.savePanels[1].suggestedName, QStringLiteral("Books 1-2"));
    EXPECT_EQ(dialogs.messages.takeLast(), QStringLiteral("Sorted List Saved"));
    // Saving also stages the sorted text, so it ends up on the clipboard.
    EXPECT_EQ(clipboard.contents, QStringLiteral("SORTED \xE9\n"));

    // Cancelled: nothing written or said, but the text was staged.
    controls.sortedlisttitle->setText(QStringLiteral("   "));
    clipboard.contents = QStringLiteral("old");
    dialogs.saveChoices.push_back(std::nullopt);
    docs->saveunsortlist();
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // The cancelled save still staged the source text on the clipboard.
    EXPECT_EQ(clipboard.contents, QStringLiteral("\nsource\n\n"));
    dialogs.saveChoices.push_back(std::nullopt);
    docs->savesortlist();
    EXPECT_EQ(dialogs.savePanels.last().suggestedName, QStringLiteral("Untitled"));
}

TEST_F(PanesAndFiles, blankPaneAndFailedWriteSaySo)
{
    // A pane holding only whitespace is blank. The sorted pane is empty, so neither save shows a
    // panel.
    controls.TextArea1->setText(QStringLiteral(" \n\t"));
    docs->saveunsortlist();
    docs->savesortlist();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("The UnSorted List is Blank"), QStringLiteral("The Sorted List is Blank")}));
    EXPECT_TRUE(dialogs.savePanels.isEmpty());

    // Second tab: the saved list's panes, the shown list's title as the name.
    dialogs.messages.clear();
    // On tab 1, saving uses the saved panes TextArea3 and TextArea5, and oldtitle supplies the
    // suggested name.
    controls.p->setCurrentIndex(1);
    docs->oldtitle = QStringLiteral("Saved one");
    controls.TextArea5->setText(QStringLiteral("S"));
    // A folder that does not exist makes the write fail. The message starts with the file name and
    // may carry more text after it.
    dialogs.saveChoices.push_back(home.path() + QStringLiteral("/no/such/folder/x.txt"));
    docs->savesortlist();
    EXPECT_EQ(dialogs.savePanels.last().suggestedName, QStringLiteral("Saved one"));
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Orvanel is unable to Save x.txt")))
        << dialogs.messages[0].toStdString();
    docs->saveunsortlist();
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("The UnSorted List is Blank"));
}

TEST_F(PanesAndFiles, countsCopiesAndClears)
{
    // Lines holding only whitespace are not counted, so this gives 2.
    controls.TextArea1->setText(QStringLiteral("one\n   \nthree"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("2"));
    controls.TextArea1->setText(QStringLiteral("\n\nfirst\nsecond\n\n"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("2"));
    controls.TextArea2->setText(QStringLiteral("B\nA\n"));
    // The count is set by hand so that clearing has a nonzero count to reset.
    controls.sortedcount->setText(QStringLiteral("2"));
    controls.TextArea5->setText(QStringLiteral("saved"));

    // With a selection in place, the copy checks can show that it is cleared and the caret moved
    // to 0.
    controls.TextArea1->setSelection(3, 8);

    struct Case {
        QPushButton* button;
        platform::ListPane* pane;
        const char* message;
    };
    const Case cases[] = {
        {button("Pushbutton1"), controls.TextArea1, "UnSorted List has been Copied"},
        {button("PushButton8"), controls.TextArea2, "Sorted List has been Copied"},
        {button("PushButton6"), controls.TextArea5, "Sorted List Copied"},
    };
    for (const Case& c : cases) {
        c.button->click();
        EXPECT_EQ(dialogs.messages.takeLast(), QString::fromUtf8(c.message));
        EXPECT_EQ(clipboard.contents, text(c.pane));
        EXPECT_EQ(text(controls.printarea), text(c.pane));
        EXPECT_FALSE(c.pane->hasSelection());
        EXPECT_EQ(c.pane->cursorPosition(), 0);
    }
    // The last copy came from TextArea5.
    EXPECT_EQ(clipboard.contents, QStringLiteral("saved"));

    button("PushButton2")->click();
    EXPECT_EQ(text(controls.TextArea2), QString());
    EXPECT_EQ(controls.sortedcount->text(), QStringLiteral("0"));
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("2"));

    button("Pushbutton7")->click();
    EXPECT_EQ(text(controls.TextArea1), QString());
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("0"));

    controls.TextArea1->setText(QStringLiteral("a"));
    controls.TextArea2->setText(QStringLiteral("b"));
    controls.sortedcount->setText(QStringLiteral("1"));
    controls.sortedlisttitle->setText(QStringLiteral("title"));
    docs->Clearlist();
    EXPECT_EQ(text(controls.TextArea1), QString());
    EXPECT_EQ(text(controls.TextArea2), QString());
    EXPECT_EQ(controls.unsortedcount->text(), QStringLiteral("0"));
    EXPECT_EQ(controls.sortedcount->text(), QStringLiteral("0"));
    // Clearing both panes keeps the title and the saved list's pane. It also disables the buttons
    // checked below.
    EXPECT_EQ(controls.sortedlisttitle->text(), QStringLiteral("title"));
    EXPECT_EQ(text(controls.TextArea5), QStringLiteral("saved"));
    for (const char* name : {"Pushbutton1", "Pushbutton7", "PushButton8", "PushButton2", "sharebtn"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
}

TEST_F(PanesAndFiles, stagingAnEmptyPaneStagesNothingElse)
{
    clipboard.contents = QStringLiteral("unrelated clipboard text");
    controls.printarea->setPlainText(QStringLiteral("stale"));
    // Staging an empty pane empties both the clipboard and the staging pane, and returns an empty
    // text.
    EXPECT_EQ(docs->stage(controls.TextArea2), QString());
    EXPECT_EQ(clipboard.contents, QString());
    EXPECT_EQ(text(controls.printarea), QString());
}

TEST_F(PanesAndFiles, shareOffersTheTrimmedSortedText)
{
    // The share trims blank lines and spaces from both ends, giving "A\n\nB", but keeps the blank
    // line inside.
    controls.TextArea2->setText(QStringLiteral("\n  A\n\nB\n\n"));
    controls.TextArea5->setText(QStringLiteral("saved\n"));
    button("sharebtn")->click();
    button("sharebtn1")->click();
    EXPECT_EQ(share.sharedTexts, (QStringList{QStringLiteral("A\n\nB"), QStringLiteral("saved")}));
    // The clipboard holds the untrimmed "saved\n": sharing stages the pane's text as it is.
    EXPECT_EQ(clipboard.contents, QStringLiteral("saved\n"));
    ASSERT_EQ(share.anchors.size(), 2);
    // The share anchor is the button's rectangle, placed at the button's point (22, 15) mapped to
    // global coordinates.
    EXPECT_EQ(share.anchors[0].topLeft(), button("sharebtn")->mapToGlobal(QPoint(22, 15)));
    EXPECT_EQ(share.anchors[0].size(), button("sharebtn")->size());

    // When sharing is unavailable, nothing is offered.
    share.available = false;
    docs->sharebtn_Action();
    EXPECT_EQ(share.sharedTexts.size(), 2);
}

TEST_F(PanesAndFiles, htmlExportReadsTheStagingPanesRuns)
{
    // The staging pane gets two paragraphs, each in its own character format.
    QTextCursor cursor(controls.printarea->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontFamilies({QStringLiteral("Courier")});
    bold.setFontPointSize(10);
    bold.setForeground(QColor(0xFF, 0x00, 0x80));
    cursor.insertText(QStringLiteral("a<b"), bold);
    cursor.insertBlock();
    QTextCharFormat plainFormat;
    plainFormat.setFontFamilies({QStringLiteral("Times")});
    plainFormat.setFontPointSize(12);
    cursor.insertText(QStringLiteral("x & y"), plainFormat);
    const QString before = text(controls.printarea);

    const QString html = docs->Convertrtftoprint();
    // The expected nesting is exact: a colour span around two font spans, with the first
    // paragraph's end written as <br /> inside the bold.
    EXPECT_TRUE(
        html.contains(QStringLiteral("<span style=\"color:00FF0080;\"><span style=\"font: 13.3px Courier;\">"
                                     "<span style=\"font: 10px Courier;\"><b>a&lt;b<br /></b></span></span></span>")))
        << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<span style=\"font: 12px Times;\">x &amp; y</span>")))
        << html.toStdString();
    // Exporting leaves the staging pane's text unchanged.
    EXPECT_EQ(text(controls.printarea), before);
}

TEST_F(PanesAndFiles, htmlExportOfPlainStagedTextIsOneRun)
{
    // After a copy, save, store or share the staging pane holds plain text in
    // one style: its line ends are converted together, not paragraph by paragraph.
    struct Case {
        QString staged;
        QString body;
    };
    // Two line ends become <p>, and any further ones become <br />. For example, "A\n\n\nB\n"
    // gives "A<p><br />B<br />".
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("A\n\nB"), QStringLiteral("A<p>B")},
        {QStringLiteral("A\n\n\nB\n"), QStringLiteral("A<p><br />B<br />")},
        {QStringLiteral("\nx < y"), QStringLiteral("<br />x &lt; y")},
    };
    for (const Case& c : cases) {
        controls.printarea->setPlainText(c.staged);
        const QString html = docs->Convertrtftoprint();
        // +7 skips "<body>\n". If indexOf misses, it gives -1 + 7 = 6, which the check open > 6
        // rejects.
        const qsizetype open = html.indexOf(QStringLiteral("<body>\n")) + 7;
        const qsizetype close = html.lastIndexOf(QStringLiteral("\n</body>\n</html>\n"));
        ASSERT_TRUE(open > 6 && close >= open) << html.toStdString();
        QString body = html.mid(open, close - open);
        if (!c.body.isEmpty()) {
            // One run: one colour span and two font spans around the whole text.
            EXPECT_EQ(body.count(QStringLiteral("<span style=\"color:")), 1) << c.staged.toStdString();
            // The span tags are stripped, so only the text and the line-end markup are compared.
            body.remove(QRegularExpression(QStringLiteral("<span[^>]*>|</span>")));
        }
        EXPECT_EQ(body, c.body) << c.staged.toStdString();

        // Staged by a copy, the text is put into the staging pane's document
        // only for the export, and gives the same page.
        controls.TextArea2->setText(c.staged);
        // Copying the sorted pane stages the same text, and its export matches the one from
        // setPlainText.
        docs->PushButton8_Action();
        EXPECT_EQ(docs->Convertrtftoprint(), html) << c.staged.toStdString();
        EXPECT_EQ(text(controls.printarea), c.staged);
        EXPECT_EQ(clipboard.contents, c.staged);
    }
}

TEST_F(PanesAndFiles, whatEachOperationLeavesInTheStagingPaneAndOnTheClipboard)
{
    const QString source = QStringLiteral("\n pear\napple\n\n");
    const QString sorted = QStringLiteral("APPLE\nPEAR\n\n");
    const QString saved = QStringLiteral("SAVED\n");
    const QString file = writeDocument(home.documents(), QStringLiteral("loaded.txt"), QByteArray("loaded\nlist"));
    // A list is stored and row 0 is clicked, so that tab 1 has a saved list to show, copy and
    // save.
    controls.TextArea1->setText(QStringLiteral("stored source"));
    controls.TextArea2->setText(QStringLiteral("STORED"));
    docs->savelistodatabase_Action();
    docs->thelist_CellClick(0, 0);
    controls.TextArea5->setText(saved);

    const QString unchanged = QStringLiteral("<unchanged>");
    struct Case {
        const char* operation;
        std::function<void()> run;
        QString staged;
        QString clipboard;
    };
    // "<unchanged>" means the operation left that place alone. A load stages the file's text but
    // leaves the clipboard as it was, while a drop and a new sort empty the staging pane.
    const Case cases[] = {
        {"copy unsorted", [&] { docs->Pushbutton1_Action(); }, source, source},
        {"copy sorted", [&] { docs->PushButton8_Action(); }, sorted, sorted},
        {"copy saved sorted", [&] { docs->PushButton6_Action(); }, saved, saved},
        {"cancelled save",
         [&] {
             dialogs.saveChoices.push_back(std::nullopt);
             docs->savesortlist();
         },
         sorted, sorted},
        {"store", [&] { docs->savelistodatabase_Action(); }, sorted, sorted},
        {"share", [&] { docs->sharebtn_Action(); }, sorted, sorted},
        {"load",
         [&] {
             dialogs.openChoices.push_back(file);
             docs->loadlist();
         },
         QStringLiteral("loaded\nlist"), unchanged},
        {"drop", [&] { docs->TextArea1_DropObject(QStringLiteral("dropped")); }, QString(), unchanged},
        {"sort again", [&] { docs->PushButton4_Action(); }, QString(), unchanged},
        {"clear sorted", [&] { docs->PushButton2_Action(); }, unchanged, unchanged},
        {"clear unsorted", [&] { docs->Pushbutton7_Action(); }, unchanged, unchanged},
        {"clear both", [&] { docs->Clearlist(); }, unchanged, unchanged},
        {"count", [&] { docs->getcount(controls.TextArea1); }, unchanged, unchanged},
        {"show a saved list", [&] { docs->goshow(0, 0); }, unchanged, unchanged},
    };
    for (const Case& c : cases) {
        // Each case starts from the same tab, panes, staging text and clipboard.
        controls.p->setCurrentIndex(0);
        controls.TextArea1->setText(source);
        controls.TextArea2->setText(sorted);
        controls.printarea->setPlainText(unchanged);
        clipboard.contents = unchanged;
        c.run();
        EXPECT_EQ(text(controls.printarea), c.staged) << c.operation;
        EXPECT_EQ(clipboard.contents, c.clipboard) << c.operation;
    }
}

TEST_F(PanesAndFiles, aStrayByteOrAUtf16FileLoadsAndSavesBackAsWhatItSays)
{
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The second case gives its size, 16, explicitly because its literal contains NULs. Both cases
    // load the same text and save it back as the same UTF-8 bytes.
    const Case cases[] = {
        {"stray.txt", QByteArray("\xEF\xBB\xBF"
                                 "caf\xC3\xA9\n\xFF\n")},
        {"notepad.txt", QByteArray("\xFF\xFE"
                                   "c\0a\0f\0\xE9\0\n\0\xFF\0\n\0",
                                   16)},
    };
    for (const Case& c : cases) {
        dialogs.openChoices.push_back(writeDocument(home.documents(), QString::fromUtf8(c.name), c.bytes));
        docs->loadlist();
        EXPECT_EQ(text(controls.TextArea1), QString::fromUtf8("caf\xC3\xA9\n\xC3\xBF\n")) << c.name;

        const QString saved = home.documents() + QStringLiteral("/saved.txt");
        dialogs.saveChoices.push_back(saved);
        docs->saveunsortlist();
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The saved file starts with no byte-order mark, whatever the encoding of the file it was
        // loaded from.
        EXPECT_EQ(file.readAll(), QByteArray("caf\xC3\xA9\n\xC3\xBF\n")) << c.name;
        EXPECT_EQ(dialogs.messages.takeLast(), QStringLiteral("Source List Saved"));
    }
}

TEST_F(PanesAndFiles, aZeroWidthNoBreakSpaceAfterTheByteOrderMarkReachesThePane)
{
    // The mark goes; the U+FEFF after it, and any other, is the list's.
    const QString list = QStringView(u"\uFEFFpear\napple\uFEFF\n").toString();
    // Each UTF-16 file is built by hand after its own mark: the little-endian one writes each
    // unit's low byte first, and the big-endian one its high byte first.
    QByteArray little("\xFF\xFE");
    QByteArray big("\xFE\xFF");
    for (QChar c : list) {
        little += char(c.unicode() & 0xFF);
        little += char(c.unicode() >> 8);
        big += char(c.unicode() >> 8);
        big += char(c.unicode() & 0xFF);
    }
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"utf8.txt", "\xEF\xBB\xBF" + list.toUtf8()},
        {"utf16le.txt", little},
        {"utf16be.txt", big},
        {"list.rtf", QByteArray("\xEF\xBB\xBF{\\rtf1\\ansi\\uc0\\u65279 pear\\par apple\xEF\xBB\xBF\\par}")},
    };
    for (const Case& c : cases) {
        dialogs.openChoices.push_back(writeDocument(home.documents(), QString::fromUtf8(c.name), c.bytes));
        docs->loadlist();
        // Every file loads as exactly list, with the U+FEFF after the mark kept.
        EXPECT_EQ(text(controls.TextArea1), list) << c.name;
    }
}
