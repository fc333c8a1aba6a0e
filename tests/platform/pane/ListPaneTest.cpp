// The list pane as the user meets it: every way in reads back exactly, what
// shows is drawn, and no key, click, paste, undo or redo changes anything but
// what the user edited.
#include "platform/pane/ListPane.h"
#include "../../support/widgets/DrawnPixels.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

// One case for the line-count and read-back tests: the label shown in failures, the exact text,
// and what nonBlankLineCount must give for it. Only line feeds end a line in that count, so
// "pear\rapple\r\rfig" counts 1.
struct Awkward {
    const char* what;
    QString text;
    int lines; // lines between line feeds that are not blank
};

// Concatenates text the given number of times; zero or fewer times gives an empty string.
QString repeated(const QString& text, int times)
{
    QString result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

// Each text covers an edge the pane must read back unchanged: every kind of line end, separators,
// NULs, surrogate pairs, the empty text, and texts over several thousand characters. Each count
// follows referenceCount, e.g. "a\r\nb\nc\rd\n\re" splits at line feeds into "a\r", "b", "c\rd"
// and "\re", all holding more than white space, so 4.
std::vector<Awkward> awkwardTexts()
{
    const QString words = repeated(QStringLiteral("lorem ipsum dolor "), 600); // 10,800 characters
    const QString letters(7000, QLatin1Char('x'));
    const QString nuls(3000, QChar(0));
    // 1500 repeats of one character outside the basic plane, so 3000 UTF-16 units.
    const QString smiles = repeated(QString::fromUtf8("\xF0\x9F\x98\x80"), 1500); // surrogate pairs
    // 3000 one-letter lines, 6000 characters; with "y\rz" after it the count is 3001, since the
    // carriage return does not start a new line.
    const QString list = repeated(QStringLiteral("x\n"), 3000);
    return {
        {"line feeds", QStringLiteral("pear\napple\n\nfig\n"), 3},
        {"carriage return and line feed", QStringLiteral("pear\r\napple\r\n\r\nfig\r\n"), 3},
        {"carriage returns alone", QStringLiteral("pear\rapple\r\rfig"), 1},
        {"mixed line ends", QStringLiteral("a\r\nb\nc\rd\n\re"), 4},
        {"the user's separators",
         QStringLiteral("a") + QChar::LineSeparator + QStringLiteral("b") + QChar::ParagraphSeparator
             + QStringLiteral("c\n"),
         1},
        {"frame characters",
         QStringLiteral("a") + QChar(0xFDD0) + QStringLiteral("b") + QChar(0xFDD1) + QStringLiteral("\n"), 1},
        {"no-break spaces and tabs", QStringLiteral("\u00A0a\t\n b\u00A0\n\u00A0\n"), 2},
        {"a leading byte-order mark", QStringLiteral("\uFEFFa\nb"), 2},
        {"empty", QString(), 0},
        {"no line end", QStringLiteral("single"), 1},
        {"a long line of words", words + QStringLiteral("\nshort\n"), 2},
        {"a long line of letters", letters, 1},
        {"a long line of NULs", nuls, 1},
        {"a long line of surrogate pairs", smiles + QStringLiteral("\r\n"), 1},
        {"a list, then a carriage return", list + QStringLiteral("y\rz"), 3001},
        {"a list, then a separator", repeated(QStringLiteral(" x\n"), 3000) + QChar::LineSeparator, 3000},
        {"a list, then a long line", repeated(QStringLiteral("x\n\n"), 3000) + letters, 3001},
    };
}

// The count as the user would count: lines between line feeds that hold
// more than white space.
int referenceCount(const QString& text)
{
    // Splits at line feeds only, so carriage returns and the Unicode separators stay inside a
    // line, and trimmed() drops white space including no-break spaces. An empty text splits into
    // one empty piece and counts 0.
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        count += line.trimmed().isEmpty() ? 0 : 1;
    return count;
}

QString pasted(ListPane& pane, const QString& text)
{
    // Goes through the system clipboard, so it overwrites whatever an earlier test left there; the
    // paste lands at the caret and replaces any selection.
    QApplication::clipboard()->setText(text);
    pane.paste();
    return pane.text();
}

// A key press as the platform binds the standard key.
void press(QWidget* target, QKeySequence::StandardKey key)
{
    // Takes the platform's first binding for the standard key, so the test follows the keys the
    // platform itself uses.
    const QKeyCombination combination = QKeySequence::keyBindings(key).value(0)[0];
    QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(target, &event);
}

// The text argument is what a keyboard event carries as typed characters; with none, the pane sees
// only the key.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

// A line feed is sent as Return carrying "\r", as a keyboard sends it; every other character goes
// as Key_unknown with the character as its text, so the pane can act on the text alone.
void type(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        if (c == QLatin1Char('\n'))
            press(target, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            press(target, Qt::Key_unknown, Qt::NoModifier, QString(c));
    }
}

void mouse(ListPane& pane, QEvent::Type type, const QPoint& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // On release no button is held; for a move the event's own button is none while Left stays
    // held, which makes press, move, release a drag.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, pane.viewport()->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, modifiers);
    // Mouse events go to the viewport, where the scroll area receives them, with the global point
    // mapped from it.
    QApplication::sendEvent(pane.viewport(), &event);
}

// The lines a pane draws from its top, found where the pane says its
// characters stand (any font, any scale): each line, below the one before,
// must hold ink.
int inkedLines(ListPane& pane)
{
    // Lets pending layout and paint run, so the grab shows what the pane now draws.
    QApplication::processEvents();
    const QImage drawn = orvanel::testing::drawnPixels(pane.viewport());
    std::vector<QRect> lines;
    // Collects one full-width band per line on screen: a character whose top is not below the last
    // band's bottom lies on that same line, and a character with an empty rectangle is not shown.
    for (qsizetype at = 0; at < pane.length(); ++at) {
        const QRect character = pane.characterRect(at);
        if (character.isEmpty() || (!lines.empty() && character.top() <= lines.back().bottom()))
            continue;
        lines.push_back(QRect(0, character.top(), drawn.width(), character.height()));
    }
    // Counts bands from the top that hold a dark pixel (gray below 100) and stops at the first
    // band without one, so only lines drawn one after another from the top are counted.
    int inked = 0;
    for (const QRect& line : lines) {
        bool hasInk = false;
        // The y bound keeps a band that runs past the bottom of the grab from reading outside the
        // image.
        for (int y = line.top(); y <= line.bottom() && !hasInk; ++y)
            for (int x = 0; x < drawn.width() && y < drawn.height() && !hasInk; ++x)
                hasInk = qGray(drawn.pixel(x, y)) < 100;
        if (!hasInk)
            break;
        ++inked;
    }
    return inked;
}

// A pane sized, filled, shown and focused, with events processed, so that layout and focus are
// settled before keys, clicks and pixel reads.
struct ShownPane {
    ListPane pane;
    explicit ShownPane(const QString& text = {})
    {
        pane.resize(400, 300);
        pane.setText(text);
        pane.show();
        pane.setFocus();
        QApplication::processEvents();
    }
};

} // namespace

// Five ways text gets in are checked on every awkward text: setText, paste into an empty pane,
// paste into the middle, append, and copy out.
TEST(ListPane, everyWayInReadsBackExactlyAndIsCountedByLineFeeds)
{
    for (const Awkward& c : awkwardTexts()) {
        SCOPED_TRACE(c.what);
        ListPane filled;
        filled.setText(c.text);
        EXPECT_EQ(filled.text(), c.text);
        EXPECT_EQ(filled.nonBlankLineCount(), c.lines);
        EXPECT_EQ(filled.hasContent(), c.lines > 0);
        // Filling by setText leaves nothing to undo.
        EXPECT_FALSE(filled.isUndoAvailable());

        ListPane empty;
        EXPECT_EQ(pasted(empty, c.text), c.text);
        EXPECT_EQ(empty.nonBlankLineCount(), c.lines);

        // Pasted into the middle of a list of another line end, then undone.
        ListPane middle;
        middle.setText(QStringLiteral("head\r\ntail"));
        // Position 6 is just after "head\r\n", so the paste never lands between the CR LF pair.
        middle.setCursorPosition(6);
        EXPECT_EQ(pasted(middle, c.text), QStringLiteral("head\r\n") + c.text + QStringLiteral("tail"));
        EXPECT_EQ(middle.cursorPosition(), 6 + c.text.size());
        // The count is taken against the joined text, since a pasted text without a final line end
        // runs on into "tail", e.g. "single" becomes "singletail".
        EXPECT_EQ(middle.nonBlankLineCount(), referenceCount(middle.text()));
        // Skipped for the empty text, whose paste changes nothing.
        if (!c.text.isEmpty()) {
            middle.undo();
            EXPECT_EQ(middle.text(), QStringLiteral("head\r\ntail"));
            middle.redo();
            EXPECT_EQ(middle.text(), QStringLiteral("head\r\n") + c.text + QStringLiteral("tail"));
        }

        // Appended at the end, as a drop is.
        ListPane dropped;
        dropped.setText(QStringLiteral("first\n"));
        dropped.appendText(c.text);
        EXPECT_EQ(dropped.text(), QStringLiteral("first\n") + c.text);

        // Copied out whole.
        filled.selectAll();
        filled.copy();
        // With an empty text nothing is selected, so the clipboard is not checked.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(QApplication::clipboard()->text(), c.text);
        }
    }
}

TEST(ListPane, panesFilledOneAfterAnotherEachKeepTheirOwnText)
{
    QString list, shorter;
    for (int i = 0; i < 3000; ++i)
        list += QStringLiteral("entry %1\n").arg(i);
    for (int i = 0; i < 1000; ++i)
        shorter += QStringLiteral("row %1\r\n").arg(i);
    // Texts of differing sizes, two differing only in the case of one letter, so that each pane
    // must end with its own text and not that of a pane filled earlier.
    const QString texts[] = {QString(6000, QLatin1Char('a')), list,
                             QString(list).replace(QLatin1Char('e'), QLatin1Char('E')), shorter};
    std::vector<std::unique_ptr<ListPane>> panes;
    for (const QString& text : texts) {
        panes.push_back(std::make_unique<ListPane>());
        panes.back()->setText(text);
    }
    for (size_t i = 0; i < panes.size(); ++i)
        EXPECT_EQ(panes[i]->text(), texts[i]) << i;
}

TEST(ListPane, aCopiedSelectionIsTheTextBetween)
{
    const QString text = QStringLiteral("one\r\ntwo\rthree") + QChar::LineSeparator + QStringLiteral("four\r\n");
    ListPane pane;
    pane.setText(text);
    // The two arguments are the selection's ends, so the copy is text.mid(2, size - 5).
    pane.setSelection(2, text.size() - 3);
    pane.copy();
    EXPECT_EQ(QApplication::clipboard()->text(), text.mid(2, text.size() - 2 - 3));
    // A selection never ends between the two characters of a CR LF pair.
    pane.setSelection(0, 4);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("one"));
    pane.setSelection(0, 5);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("one\r\n"));
}

TEST(ListPane, selectingWithKeysOrTheMouseNeverChangesTheList)
{
    // A list over 4,096 characters whose line ends differ from its first one.
    QString text = QStringLiteral("pear\nfig\r\n");
    while (text.size() < 6900)
        text += QStringLiteral("apple\r\n");
    text += QString(1500, QLatin1Char('w')) + QStringLiteral("\rlast");
    ShownPane shown(text);
    ListPane& pane = shown.pane;
    for (int i = 0; i < 3; ++i)
        press(&pane, QKeySequence::SelectNextLine);
    EXPECT_EQ(pane.text(), text);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("pear\nfig\r\napple\r\n"));
    press(&pane, QKeySequence::SelectEndOfDocument);
    press(&pane, QKeySequence::SelectPreviousChar);
    mouse(pane, QEvent::MouseButtonPress, QPoint(30, 10));
    mouse(pane, QEvent::MouseMove, QPoint(90, 80));
    mouse(pane, QEvent::MouseButtonRelease, QPoint(90, 80));
    EXPECT_TRUE(pane.hasSelection());
    EXPECT_EQ(pane.text(), text);
    // Every line ending in a line feed holds text, and so does the last piece "w…w\rlast", hence
    // one more than the number of line feeds.
    EXPECT_EQ(pane.nonBlankLineCount(), text.count(QLatin1Char('\n')) + 1);
}

TEST(ListPane, aListPastedOverEverythingIsUndoneToTheVeryCharacters)
{
    const QString list = QStringLiteral("banana\napple\ncherry\n");
    QString other;
    for (int i = 0; i < 700; ++i)
        other += QStringLiteral("entry %1\r").arg(i); // over 4,096 characters, CR alone
    ASSERT_GT(other.size(), 4096);
    ShownPane shown(list);
    ListPane& pane = shown.pane;
    // Select All and Paste replace the whole text; one undo must bring back the list exactly, then
    // one redo the pasted text.
    press(&pane, QKeySequence::SelectAll);
    QApplication::clipboard()->setText(other);
    press(&pane, QKeySequence::Paste);
    EXPECT_EQ(pane.text(), other);
    EXPECT_EQ(pane.nonBlankLineCount(), 1);
    ASSERT_TRUE(pane.isUndoAvailable());
    press(&pane, QKeySequence::Undo);
    EXPECT_EQ(pane.text(), list);
    EXPECT_EQ(pane.nonBlankLineCount(), 3);
    press(&pane, QKeySequence::Redo);
    EXPECT_EQ(pane.text(), other);
}

TEST(ListPane, returnAlwaysTypesALineFeed)
{
    // A text of carriage returns only counts 1; once it is replaced by typing, every Return goes
    // in as "\n", and the count becomes 3.
    ShownPane shown(QStringLiteral("pear\rapple\rfig\r"));
    ListPane& pane = shown.pane;
    EXPECT_EQ(pane.nonBlankLineCount(), 1);
    press(&pane, QKeySequence::SelectAll);
    press(&pane, Qt::Key_Delete);
    type(&pane, QStringLiteral("zebra\nmango\nkiwi"));
    EXPECT_EQ(pane.text(), QStringLiteral("zebra\nmango\nkiwi"));
    EXPECT_EQ(pane.nonBlankLineCount(), 3);
    // Shift+Return also types a line feed, not a line separator or "\r".
    press(&pane, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    EXPECT_EQ(pane.text(), QStringLiteral("zebra\nmango\nkiwi\n"));
}

// Characters typed with AltGr or Option go in; Control and Control+Shift
// with a letter are commands, never text.
TEST(ListPane, aKeyTypesItsTextUnlessControlMakesItACommand)
{
    // typed says whether the key's text must appear between "a" and "b".
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool typed;
    };
    const Case cases[] = {
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"), true}, // AltGr on Windows
        {Qt::Key_E, Qt::GroupSwitchModifier, QString(QChar(0x20AC)), true},            // AltGr on X11
        {Qt::Key_L, Qt::AltModifier, QStringLiteral("@"), true},                       // Option on macOS
        {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), true},
        {Qt::Key_Z, Qt::NoModifier, QString(QChar(0x200D)), true}, // a zero-width joiner
        {Qt::Key_B, Qt::ControlModifier, QStringLiteral("b"), false},
        {Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("B"), false},
        {Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1B)), false},
    };
    for (const Case& c : cases) {
        ShownPane shown(QStringLiteral("ab"));
        ListPane& pane = shown.pane;
        pane.setCursorPosition(1);
        press(&pane, c.key, c.modifiers, c.text);
        EXPECT_EQ(pane.text(), c.typed ? QStringLiteral("a") + c.text + QStringLiteral("b") : QStringLiteral("ab"))
            << qPrintable(c.text);
    }
}

TEST(ListPane, aLineEndIsStepedOverAndDeletedWhole)
{
    // Caret at 2 stands before the CR of the pair.
    ShownPane shown(QStringLiteral("ab\r\ncd"));
    ListPane& pane = shown.pane;
    pane.setCursorPosition(2);
    // One step right crosses the whole pair, from 2 to 4.
    press(&pane, QKeySequence::MoveToNextChar);
    EXPECT_EQ(pane.cursorPosition(), 4);
    // Backspace at 4 deletes both CR and LF, and Delete at 2 does the same.
    press(&pane, Qt::Key_Backspace);
    EXPECT_EQ(pane.text(), QStringLiteral("abcd"));
    press(&pane, QKeySequence::Undo);
    EXPECT_EQ(pane.text(), QStringLiteral("ab\r\ncd"));
    pane.setCursorPosition(2);
    press(&pane, Qt::Key_Delete);
    EXPECT_EQ(pane.text(), QStringLiteral("abcd"));
}

TEST(ListPane, everyKindOfLineEndShowsALineOfItsOwn)
{
    // Three carriage returns, three drawn lines.
    ShownPane cr(QStringLiteral("pear\rapple\rfig\r"));
    EXPECT_EQ(inkedLines(cr.pane), 3);
    // CR LF, line separator, paragraph separator and line feed each end a line, so five lines are
    // drawn.
    ShownPane mixed(QStringLiteral("a\r\nb") + QChar::LineSeparator + QStringLiteral("c") + QChar::ParagraphSeparator
                    + QStringLiteral("d\ne"));
    EXPECT_EQ(inkedLines(mixed.pane), 5);
    // A line far wider than the pane wraps: drawn on several lines, read back as one.
    const QString wide = repeated(QStringLiteral("word "), 60);
    ShownPane wrapped(wide);
    EXPECT_GT(inkedLines(wrapped.pane), 3);
    EXPECT_EQ(wrapped.pane.text(), wide);
}

TEST(ListPane, theFirstLineIsCentredUntilTheNextText)
{
    ShownPane shown(QStringLiteral("TITLE\n\nentry"));
    ListPane& pane = shown.pane;
    // The leftmost ink on the line that holds a position.
    auto leftmostInk = [&](qsizetype position) {
        QApplication::processEvents();
        const QImage drawn = orvanel::testing::drawnPixels(pane.viewport());
        const QRect line = pane.characterRect(position);
        int left = drawn.width();
        // The band's top is clipped at 0 so a line partly above the view is still read.
        for (int y = std::max(0, line.top()); y <= line.bottom() && y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (qGray(drawn.pixel(x, y)) < 100)
                    left = std::min(left, x);
        return left;
    };
    EXPECT_LT(leftmostInk(0), 10);
    pane.setFirstLineCentred(true);
    // With centring on, the first line's ink starts past a third of the width while the next text
    // line stays at the left.
    EXPECT_GT(leftmostInk(0), pane.viewport()->width() / 3);
    EXPECT_LT(leftmostInk(7), 10); // "entry"
    // Putting in new text turns the centring off again.
    pane.setText(QStringLiteral("TITLE"));
    EXPECT_LT(leftmostInk(0), 10);
}

TEST(ListPane, theEndOfALongListIsReachedAndShown)
{
    QString list;
    // 100,000 lines, so the end is far below what any first layout covers.
    for (int i = 0; i < 100000; ++i)
        list += QStringLiteral("entry %1\n").arg(i);
    list += QStringLiteral("the last one");
    ShownPane shown(list);
    ListPane& pane = shown.pane;
    press(&pane, QKeySequence::MoveToEndOfDocument);
    EXPECT_EQ(pane.cursorPosition(), list.size());
    const QRect caret = pane.cursorRect();
    ASSERT_FALSE(caret.isEmpty());
    EXPECT_TRUE(pane.viewport()->rect().contains(caret.center()));
    // The line under the caret is the last one.
    const qsizetype under = pane.positionAt(QPoint(0, caret.center().y()));
    EXPECT_EQ(list.mid(under, 12), QStringLiteral("the last one"));
    press(&pane, QKeySequence::MoveToStartOfDocument);
    // Going back to the start scrolls back to the very top.
    EXPECT_EQ(pane.verticalScrollBar()->value(), 0);
}

TEST(ListPane, theMouseSetsTheCaretAndSelectsWordsAndLines)
{
    ShownPane shown(QStringLiteral("alpha beta\ngamma"));
    ListPane& pane = shown.pane;
    // Position 7 falls inside "beta", so its caret rectangle's centre is a point on that word.
    pane.setCursorPosition(7);
    const QPoint onBeta = pane.cursorRect().center();
    pane.setCursorPosition(0);
    mouse(pane, QEvent::MouseButtonPress, onBeta);
    mouse(pane, QEvent::MouseButtonRelease, onBeta);
    EXPECT_EQ(pane.cursorPosition(), 7);
    mouse(pane, QEvent::MouseButtonDblClick, onBeta);
    mouse(pane, QEvent::MouseButtonRelease, onBeta);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("beta"));
    // A press right after the double click at the same point is taken as a third click and selects
    // the line with its line feed; the text itself is unchanged.
    mouse(pane, QEvent::MouseButtonPress, onBeta);
    mouse(pane, QEvent::MouseButtonRelease, onBeta);
    EXPECT_EQ(pane.selectedText(), QStringLiteral("alpha beta\n"));
    EXPECT_EQ(pane.text(), QStringLiteral("alpha beta\ngamma"));
}

TEST(ListPane, anInputMethodsTextGoesInAsTyped)
{
    ShownPane shown(QStringLiteral("ab"));
    ListPane& pane = shown.pane;
    pane.setCursorPosition(1);
    // A preedit string is shown but not yet in the text.
    QInputMethodEvent composing(QStringLiteral("ni"), {});
    QApplication::sendEvent(&pane, &composing);
    EXPECT_EQ(pane.text(), QStringLiteral("ab")); // still being composed
    QInputMethodEvent committed;
    // The committed string goes in at the caret in place of the composition.
    committed.setCommitString(QString::fromUtf8("\xE4\xBD\xA0"));
    QApplication::sendEvent(&pane, &committed);
    EXPECT_EQ(pane.text(), QString::fromUtf8("a\xE4\xBD\xA0"
                                             "b"));
    // The input method is given the whole text around the caret, here all of it.
    EXPECT_EQ(pane.inputMethodQuery(Qt::ImSurroundingText).toString(), pane.text());
    // One undo takes out the whole commit.
    press(&pane, QKeySequence::Undo);
    EXPECT_EQ(pane.text(), QStringLiteral("ab"));
}

// A composition that wraps its row over several lines, scrolled into that
// row's later lines, then shrinks: the view stays on lines that exist.
TEST(ListPane, aShrinkingCompositionLeavesTheViewOnLinesThatExist)
{
    QString list = QStringLiteral("a\n");
    for (int i = 0; i < 60; ++i)
        list += QStringLiteral("row %1\n").arg(i);
    ShownPane shown(list);
    ListPane& pane = shown.pane;
    pane.setCursorPosition(1);
    // 600 composed characters after "a" wrap that row over several lines on screen.
    QInputMethodEvent composing(QString(600, QLatin1Char('x')), {});
    QApplication::sendEvent(&pane, &composing);
    // The view's top goes to a later line of the composed row.
    QWheelEvent wheel(QPointF(10, 10), pane.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane.viewport(), &wheel);
    pane.setCursorPosition(list.indexOf(QStringLiteral("row 50"))); // composition stays open

    // Shrinking to one character removes those lines; drawing must still work.
    QInputMethodEvent shrunk(QStringLiteral("x"), {});
    QApplication::sendEvent(&pane, &shrunk);
    const QImage shot = orvanel::testing::drawnPixels(pane.viewport());
    EXPECT_FALSE(shot.isNull());
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("y"));
    QApplication::sendEvent(&pane, &committed);
    // The commit lands at the caret, before "row 50", and the composed "x" is not kept.
    EXPECT_EQ(pane.text(), QString(list).insert(list.indexOf(QStringLiteral("row 50")), QLatin1Char('y')));
}

TEST(ListPane, aDropGoesWhereItIsDroppedAndAReadOnlyPaneTakesNone)
{
    ShownPane shown(QStringLiteral("ab"));
    ListPane& pane = shown.pane;
    pane.setCursorPosition(1);
    const QPoint between = pane.cursorRect().center();
    QMimeData data;
    data.setText(QStringLiteral("x\r\ny"));
    // Enter, move, drop, in the order a real drag sends them, all to the viewport.
    auto dropAt = [&](const QPoint& at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pane.viewport(), &drop);
    };
    dropAt(between);
    // The dropped "x\r\ny" goes in at the drop point with its CR LF as it is.
    EXPECT_EQ(pane.text(), QStringLiteral("ax\r\nyb"));

    // Read-only, neither a drop, nor typing, nor undo changes the text; the undo does not even
    // take back the earlier drop.
    pane.setReadOnly(true);
    dropAt(between);
    type(&pane, QStringLiteral("z"));
    press(&pane, QKeySequence::Undo);
    EXPECT_EQ(pane.text(), QStringLiteral("ax\r\nyb"));
}

TEST(ListPane, theContextMenuOffersWhatCanBeDoneNow)
{
    ShownPane shown(QStringLiteral("abc"));
    ListPane& pane = shown.pane;
    // Builds a fresh standard menu each time, owned and freed here, and lists the labels of
    // enabled actions with mnemonic ampersands removed.
    auto enabled = [&] {
        const std::unique_ptr<QMenu> menu(pane.createStandardContextMenu());
        QStringList on;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->isEnabled())
                on << action->text().remove(QLatin1Char('&'));
        return on;
    };
    QApplication::clipboard()->setText(QStringLiteral("x"));
    // With no selection and nothing to undo, only Paste, for the clipboard's "x", and Select All
    // are on.
    EXPECT_EQ(enabled(), (QStringList{"Paste", "Select All"}));
    pane.setSelection(0, 2);
    // Typing over a selection gives something to undo; Redo stays off since nothing has been
    // undone.
    type(&pane, QStringLiteral("z"));
    pane.setSelection(0, 1);
    EXPECT_EQ(enabled(), (QStringList{"Undo", "Cut", "Copy", "Paste", "Delete", "Select All"}));
    pane.setReadOnly(true);
    // Read-only leaves only the actions that do not edit.
    EXPECT_EQ(enabled(), (QStringList{"Copy", "Select All"}));
}

TEST(ListPane, assistiveTechnologyReadsAndEditsTheExactText)
{
    ShownPane shown(QStringLiteral("pear\r\napple"));
    ListPane& pane = shown.pane;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&pane);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    // The value keeps the CR LF, not a converted line end.
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("pear\r\napple"));
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    // "pear\r\napple" is 4 + 2 + 5 = 11 characters.
    EXPECT_EQ(text->characterCount(), 11);
    EXPECT_EQ(text->text(6, 11), QStringLiteral("apple"));
    text->setCursorPosition(8);
    EXPECT_EQ(pane.cursorPosition(), 8);
    EXPECT_FALSE(text->characterRect(8).isEmpty());
    // An insert through the accessibility interface is an edit like typing: counted and undoable.
    accessible->editableTextInterface()->insertText(0, QStringLiteral("fig\n"));
    EXPECT_EQ(pane.text(), QStringLiteral("fig\npear\r\napple"));
    EXPECT_EQ(pane.nonBlankLineCount(), 3);
    pane.undo();
    EXPECT_EQ(pane.text(), QStringLiteral("pear\r\napple"));
    pane.setReadOnly(true);
    // Read-only, the pane offers no editable interface and reports the read-only state.
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_TRUE(accessible->state().readOnly);
}

TEST(ListPane, aLongPasteGoesInUnderTheBusyCursor)
{
    ShownPane shown;
    QList<bool> busy;
    // Records, at each textChanged, whether the wait cursor is the override cursor at that moment.
    QObject::connect(&shown.pane, &ListPane::textChanged, [&] {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy << (cursor && cursor->shape() == Qt::WaitCursor);
    });
    QString list;
    for (int i = 0; i < 20000; ++i)
        list += QStringLiteral("entry %1\n").arg(i);
    pasted(shown.pane, list);
    pasted(shown.pane, QStringLiteral("short"));
    // One entry per paste: the 20,000-line paste shows the busy cursor, the short one does not,
    // and none is left set afterwards.
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ListPane, theScrollBarShowsWhileTheListIsLongerThanThePane)
{
    ShownPane shown;
    ListPane& pane = shown.pane;
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QApplication::processEvents();
    EXPECT_FALSE(pane.verticalScrollBar()->isVisible());
    pane.setText(repeated(QStringLiteral("entry\n"), 100));
    QApplication::processEvents();
    EXPECT_TRUE(pane.verticalScrollBar()->isVisible());
    // Scrolled by the bar, the pane shows the rows from there.
    pane.verticalScrollBar()->setValue(50);
    EXPECT_EQ(pane.positionAt(QPoint(0, 2)), 50 * 6);
    // Once emptied, the pane needs no bar and hides it.
    pane.clear();
    QApplication::processEvents();
    EXPECT_FALSE(pane.verticalScrollBar()->isVisible());
}
