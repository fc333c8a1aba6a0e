// The one way into and out of a pane: every way a text goes in reads back as
// exactly that text, however its lines end and however long they are.
#include "platform/qt/ListPane.h"
#include "platform/qt/PaneContent.h"
#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneText.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace orvanel::platform;

namespace {

// One awkward input: a label for the trace, the text, and its expected count of non-blank lines.
// The count is -1 for a generated list, for which no count is checked.
struct Awkward {
    const char* what;
    QString text;
    int lines;  // non-blank lines, as the sort counts them
};

// Appends text the given number of times. For example, 600 copies of the 18-character "lorem ipsum
// dolor " give 10,800 characters.
QString repeated(const QString& text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

std::vector<Awkward> awkwardTexts()
{
    const QString words = repeated(QStringLiteral("lorem ipsum dolor "), 600);  // 10,800 characters
    const QString letters(7000, QLatin1Char('x'));
    // 3000 NUL characters must read back as text, not be taken as the end of the string.
    const QString nuls(3000, QChar(0));
    const QString smiles = repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 1500);  // surrogate pairs
    return {
        {"line feeds", QStringLiteral("pear\napple\n\nfig\n"), 3},
        {"carriage return and line feed", QStringLiteral("pear\r\napple\r\n\r\nfig\r\n"), 3},
        {"carriage returns alone", QStringLiteral("pear\rapple\r\rfig"), 3},
        {"mixed line ends", QStringLiteral("a\r\nb\nc\rd\n\re"), 5},
        {"title line", QStringLiteral("TITLE\nb\na\n"), 3},
        {"the user's separators", QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b")
                                      + QChar::ParagraphSeparator + QStringLiteral("c\n"), 3},
        {"frame characters", QStringLiteral("a") + QChar(0xFDD0) + QStringLiteral("b") + QChar(0xFDD1) + QStringLiteral("\n"), 1},
        {"no-break spaces and tabs", QStringLiteral("\u00A0a\t\n b\u00A0\n\u00A0\n"), 2},
        {"empty", QString(), 0},
        {"no line end", QStringLiteral("single"), 1},
        {"a long line of words", words + QStringLiteral("\nshort\n"), 2},
        {"a long line of letters", letters, 1},
        {"a long line of NULs", nuls, 1},
        {"a long line of surrogate pairs", smiles + QStringLiteral("\r\n"), 1},
        {"a list, then a carriage return", repeated(QStringLiteral("x\n"), 3000) + QStringLiteral("y\rz"), 3002},
        {"a list, then a separator", repeated(QStringLiteral(" x\n"), 3000) + QChar::LineSeparator, 3000},
        {"a list, then a long line", repeated(QStringLiteral("x\n\n"), 3000) + letters, 3001},
    };
}

// Every text also as a long list, so that lines are grouped into paragraphs.
std::vector<Awkward> awkwardTextsAndLists()
{
    std::vector<Awkward> cases = awkwardTexts();
    const size_t single = cases.size();
    for (size_t i = 0; i < single; ++i) {
        // Only short, non-empty texts are expanded. Each is repeated 300 times with its index and
        // a line feed appended, so "single" gives "single0\nsingle1\n" and so on.
        if (cases[i].text.size() > 1000 || cases[i].text.isEmpty())
            continue;
        QString list;
        for (int n = 0; n < 300; ++n)
            list += cases[i].text + QString::number(n) + QLatin1Char('\n');
        // The list keeps the original label but gets -1, since its non-blank count is not worked
        // out.
        cases.push_back({cases[i].what, list, -1});
    }
    return cases;
}

// Goes through the system clipboard and the pane's own paste, replacing whatever the clipboard
// held.
QString pasted(ListPane& pane, const QString& text)
{
    QApplication::clipboard()->setText(text);
    pane.paste();
    return paneText(pane);
}

} // namespace

TEST(PaneText, everyWayInReadsBackExactly)
{
    for (const Awkward& c : awkwardTextsAndLists()) {
        SCOPED_TRACE(std::string(c.what) + (c.lines < 0 ? " (list)" : ""));
        // Both leading values go through fillPane. The title-line test below shows 1 keeping the
        // first line as a paragraph of its own.
        for (int leading : {0, 1}) {
            ListPane filled;
            fillPane(filled, c.text, leading);
            EXPECT_EQ(paneText(filled), c.text);
            // A text handed over whole (nobody else holds it) may be grouped
            // where it lies: the pane holds the same as after any fill.
            ListPane handed;
            // Building from constData and size gives a fresh string shared with no other QString.
            // Its raw document text must equal the one filled from the shared string.
            fillPane(handed, QString(c.text.constData(), c.text.size()), leading);
            EXPECT_EQ(handed.document()->toRawText(), filled.document()->toRawText());
            EXPECT_EQ(paneText(handed), c.text);
            if (c.lines >= 0)
                EXPECT_EQ(nonBlankLineCount(*handed.document()), c.lines);
            if (c.lines >= 0) {
                EXPECT_EQ(nonBlankLineCount(*filled.document()), c.lines);
                // A line typed at the end is counted: the fill's count no longer holds.
                QTextCursor end(filled.document());
                end.movePosition(QTextCursor::End);
                end.insertText(QStringLiteral("\nzz"));
                // After "\nzz" is typed the count must rise by exactly one, so the count is taken
                // from the document as it now stands.
                EXPECT_EQ(nonBlankLineCount(*filled.document()), c.lines + 1);
            }
        }

        ListPane empty;
        EXPECT_EQ(pasted(empty, c.text), c.text);
        if (c.lines >= 0)
            EXPECT_EQ(nonBlankLineCount(*empty.document()), c.lines);

        // Pasted into the middle of a list of another line end, then undone.
        ListPane middle;
        fillPane(middle, QStringLiteral("head\r\ntail"));
        QTextCursor cursor(middle.document());
        // The "\r\n" is one position in the document, so position 5 is the start of "tail" and the
        // paste lands between the two lines.
        cursor.setPosition(5);
        middle.setTextCursor(cursor);
        EXPECT_EQ(pasted(middle, c.text), QStringLiteral("head\r\n") + c.text + QStringLiteral("tail"));
        // The caret must end just before "tail": characterCount() includes one final paragraph
        // mark, so count minus 5 is the four letters of "tail" plus that mark.
        EXPECT_EQ(middle.textCursor().position(), middle.document()->characterCount() - 5);
        if (!c.text.isEmpty()) {
            // Undo is tried only after a non-empty paste, and one undo must restore
            // "head\r\ntail".
            middle.undo();
            EXPECT_EQ(paneText(middle), QStringLiteral("head\r\ntail"));
        }

        // A drop: added at the end of what is there.
        QTextDocument dropped;
        fillPane(dropped, QStringLiteral("first\n"));
        QTextCursor end(&dropped);
        // characterCount() minus one is the last position before the closing paragraph mark, so
        // insertIntoPane appends after "first\n".
        end.setPosition(dropped.characterCount() - 1);
        insertIntoPane(end, c.text);
        EXPECT_EQ(paneText(dropped), QStringLiteral("first\n") + c.text);

        // Copied out of the pane whole, and a part of it.
        {
            ListPane pane;
            fillPane(pane, c.text);
            pane.selectAll();
            pane.copy();
            // Copying the whole pane must put the original line ends on the clipboard, not the
            // document's paragraph breaks.
            EXPECT_EQ(QApplication::clipboard()->text(), c.text);
        }
    }
}

TEST(PaneText, panesFilledOneAfterAnotherEachKeepTheirOwnText)
{
    // Long fills, one line without a paragraph break, and lists of the same
    // and of a smaller size, into panes that all stay alive.
    const QString oneLine(6000, QLatin1Char('a'));
    const QString otherLine(6000, QLatin1Char('b'));
    QString list, shorter;
    for (int i = 0; i < 3000; ++i)
        list += QStringLiteral("entry %1\n").arg(i);
    for (int i = 0; i < 1000; ++i)
        shorter += QStringLiteral("row %1\r\n").arg(i);
    // Two 6000-character lines differ only in letter, and two lists only in case. Text carried
    // from one pane's fill into another would therefore show in the comparison below.
    const QString texts[] = {oneLine, otherLine, list, QString(list).replace(QLatin1Char('e'), QLatin1Char('E')), shorter,
                             oneLine};
    std::vector<std::unique_ptr<ListPane>> panes;
    for (const QString& text : texts) {
        panes.push_back(std::make_unique<ListPane>());
        fillPane(*panes.back(), text);
    }
    QTextDocument document;
    // fillPane also takes a bare QTextDocument, filled here after all the panes.
    fillPane(document, list);
    for (size_t i = 0; i < panes.size(); ++i)
        EXPECT_EQ(paneText(*panes[i]), texts[i]) << i;
    EXPECT_EQ(paneText(document), list);
}

TEST(PaneText, aCopiedSelectionIsTheTextBetween)
{
    const QString text = QStringLiteral("one\r\ntwo\rthree") + QChar::LineSeparator + QStringLiteral("four\r\n");
    ListPane pane;
    fillPane(pane, text);
    QTextCursor cursor(pane.document());
    cursor.setPosition(2);
    // characterCount() counts "\r\n" once and adds a final paragraph mark: 3+1+3+1+5+1+4+1+1 = 20.
    // 20 minus 3 is 17, the position of the "r" in "four". The expected clipboard is therefore the
    // text from index 2 with its last three characters dropped.
    cursor.setPosition(pane.document()->characterCount() - 3, QTextCursor::KeepAnchor);  // before "r\r\n"
    pane.setTextCursor(cursor);
    pane.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text.mid(2, text.size() - 2 - 3));
}

TEST(PaneText, aTitleLineStaysItsOwnParagraphAndLongListsAreGrouped)
{
    QString text = QStringLiteral("TITLE\n");
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    ListPane pane;
    fillPane(pane, text, 1);
    EXPECT_EQ(pane.document()->firstBlock().text(), QStringLiteral("TITLE"));
    // 3001 lines must end up in fewer than 100 blocks, so many lines share a paragraph while the
    // title stays alone in the first block.
    EXPECT_LT(pane.document()->blockCount(), 100);
    EXPECT_EQ(paneText(pane), text);
    EXPECT_EQ(nonBlankLineCount(*pane.document()), 3001);
}

TEST(PaneText, aLongLineIsShownInPiecesThatReadBackWhole)
{
    // 20,000 copies of "word " make one 100,000-character line with no line end.
    const QString line = repeated(QStringLiteral("word "), 20000);
    ListPane pane;
    fillPane(pane, line);
    // No line of the document is much longer than a screen's width of text.
    int longest = 0;
    for (QTextBlock block = pane.document()->begin(); block.isValid(); block = block.next()) {
        // Pieces are split at U+2028 and each must be at most 1000 characters. paneText must still
        // join them back into the one line, and the count stays at one.
        for (const QString& piece : block.text().split(QChar::LineSeparator))
            longest = std::max(longest, int(piece.size()));
    }
    EXPECT_LE(longest, 1000);
    EXPECT_EQ(paneText(pane), line);
    EXPECT_EQ(nonBlankLineCount(*pane.document()), 1);
}

TEST(PaneText, aLineBreakTypedAfterAMarkedLineEndIsThePanesOwn)
{
    ListPane pane;
    fillPane(pane, QStringLiteral("a\r\nb\nc"));  // the pane's line end is the first one
    QTextCursor cursor(pane.document());
    cursor.setPosition(4);  // after "b\n"
    pane.setTextCursor(cursor);
    // The expected text shows that Return pressed after "b\n" is written as "\r\n", the filled
    // text's first line end, while the existing "\n" stays.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&pane, &enter);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(&pane, &letter);
    EXPECT_EQ(paneText(pane), QStringLiteral("a\r\nb\n\r\nxc"));
}

TEST(PaneText, clearingForgetsTheLineEnd)
{
    ListPane pane;
    fillPane(pane, QStringLiteral("a\r\nb"));
    // After clearPane the earlier CRLF no longer applies: a block inserted afterwards reads back
    // as "\n".
    clearPane(pane);
    EXPECT_TRUE(paneText(pane).isEmpty());
    QTextCursor cursor(pane.document());
    cursor.insertText(QStringLiteral("x"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("y"));
    EXPECT_EQ(paneText(pane), QStringLiteral("x\ny"));
}

TEST(PaneText, aLongPasteIntoAnEmptyPaneIsOneUndoStepAndLeavesTheCaretAtItsStart)
{
    QString list;
    for (int i = 0; i < 20000; ++i)
        list += QStringLiteral("entry %1\r\n").arg(i);
    ListPane pane;
    pane.resize(300, 200);
    EXPECT_EQ(pasted(pane, list), list);
    // After a 20,000-line paste into an empty pane, the caret must be at 0 with no selection. One
    // undo must empty the pane, and one redo must restore the whole list.
    EXPECT_EQ(pane.textCursor().position(), 0);
    EXPECT_FALSE(pane.textCursor().hasSelection());
    EXPECT_EQ(nonBlankLineCount(*pane.document()), 20000);
    pane.undo();
    EXPECT_TRUE(paneText(pane).isEmpty());
    pane.redo();
    EXPECT_EQ(paneText(pane), list);
}
