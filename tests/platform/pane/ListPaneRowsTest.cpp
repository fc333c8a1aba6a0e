// A line longer than the rows the pane lays it out in is still one line:
// every character as the user sees it stays whole, a triple click takes the
// whole line, and the scroll bar reaches the end of wrapped lines. The
// reference is a QPlainTextEdit fed the same text and the same events.
#include "SideBySide.h"
#include "platform/pane/ListPane.h"
#include "platform/pane/PaneBuffer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

// Failures show the text, not its bytes.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << (text.size() > 80 ? text.left(40) + QStringLiteral("...") + text.right(40) : text).toStdString()
         << "\" (" << text.size() << ')';
}

using orvanel::platform::ListPane;
using orvanel::platform::pane::kLongestRow;

namespace {

void press(QWidget* target, QKeySequence::StandardKey key)
{
    const QKeyCombination combination = QKeySequence::keyBindings(key).value(0)[0];
    QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
    QApplication::sendEvent(target, &event);
}

void typeLetter(QWidget* target, QChar c)
{
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(target, &event);
}

void click(QWidget* viewport, QEvent::Type type, const QPoint& at)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void tripleClick(QWidget* viewport, const QPoint& at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease, QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        click(viewport, type, at);
}

// The pane and the reference, with what these tests read of the reference.
struct Both : orvanel::testing::SideBySide {
    explicit Both(const QString& text, QSize size = QSize(400, 300))
        : SideBySide(text, size)
    {
    }
    qsizetype plainPosition() const { return reference.textCursor().position(); }
    // QPlainTextEdit reads its paragraph ends back as U+2029.
    QString plainSelected() const
    {
        return reference.textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
};

QString words(int characters)
{
    QString text;
    for (int i = 0; text.size() < characters; ++i)
        text += QStringLiteral("word%1 ").arg(i % 10);
    text.truncate(characters);
    return text;
}

} // namespace

// A line of letters with no space to cut it at is cut where the limit
// falls, unless that would part a letter from its accent, the two halves
// of a flag or an emoji sequence: the caret never stands inside one, and a
// letter typed beside the cut is typed beside the whole character.
TEST(ListPaneRows, aCutNeverPartsACharacterAsTheUserSeesIt)
{
    const struct {
        const char* what;
        QString cluster;
        qsizetype at; // where the cluster starts, so that it straddles the limit
    } cases[] = {
        {"a letter and its accent", QStringLiteral("e\u0301"), kLongestRow - 1},
        {"a letter and two accents", QStringLiteral("o\u0308\u0304"), kLongestRow - 2},
        {"a flag", QString::fromUcs4(U"\U0001F1EB\U0001F1F7"), kLongestRow - 2},
        {"an emoji sequence", QString::fromUcs4(U"\U0001F469\u200D\U0001F4BB"), kLongestRow - 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text =
            QString(c.at, QLatin1Char('x')) + c.cluster + QString(2007 - c.at - c.cluster.size(), u'y');
        Both both(text);
        // Walked over with the arrow keys, and typed into at every place the
        // caret stops, the cluster stays whole as in a QPlainTextEdit.
        for (QKeySequence::StandardKey key : {QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar}) {
            both.setCursor(key == QKeySequence::MoveToNextChar ? c.at - 3 : c.at + c.cluster.size() + 3);
            for (int i = 0; i < 6; ++i) {
                press(&both.pane, key);
                press(&both.reference, key);
                ASSERT_EQ(both.pane.cursorPosition(), both.plainPosition()) << i;
                typeLetter(&both.pane, u'a');
                typeLetter(&both.reference, u'a');
                EXPECT_EQ(both.pane.text(), both.reference.toPlainText()) << i;
                EXPECT_TRUE(both.pane.text().contains(c.cluster)) << i;
                both.pane.undo();
                both.reference.undo();
                ASSERT_EQ(both.pane.text(), text);
            }
        }
    }
}

// A triple click takes the whole line, however many rows it is laid out in,
// with its line feed, as in a QPlainTextEdit; deleting it leaves the lines
// around it as they were.
TEST(ListPaneRows, aTripleClickTakesTheWholeOfALongLine)
{
    const QString entries[] = {QString(2007, QLatin1Char('x')), words(2007), words(4000)};
    for (const QString& entry : entries) {
        const QString text = QStringLiteral("first\n") + entry + QStringLiteral("\nlast\n");
        for (qsizetype at : {qsizetype(10), text.size() - 12, qsizetype(6 + kLongestRow + 3)}) {
            SCOPED_TRACE(at);
            Both both(text);
            both.setCursor(at);
            both.pane.ensureCursorVisible();
            both.reference.ensureCursorVisible();
            const QPoint onPane = both.pane.characterRect(at).center();
            QTextCursor atPlain(both.reference.document());
            atPlain.setPosition(int(at));
            const QPoint onPlain = both.reference.cursorRect(atPlain).center() + QPoint(1, 0);
            ASSERT_FALSE(both.pane.characterRect(at).isEmpty());
            tripleClick(both.pane.viewport(), onPane);
            tripleClick(both.reference.viewport(), onPlain);
            EXPECT_EQ(both.pane.selectedText(), both.plainSelected());
            EXPECT_EQ(both.pane.selectedText(), entry + QStringLiteral("\n"));
            press(&both.pane, QKeySequence::Delete);
            press(&both.reference, QKeySequence::Delete);
            EXPECT_EQ(both.pane.text(), both.reference.toPlainText());
            EXPECT_EQ(both.pane.text(), QStringLiteral("first\nlast\n"));
        }
    }
}

// A long line wraps as one line: going down it line by line, End and Home
// stop where they stop in a QPlainTextEdit, with no break where the line
// goes on from one row to the next.
TEST(ListPaneRows, aLongLineWrapsAsOneLine)
{
    QString varied;
    for (int i = 0; varied.size() < 4500; ++i)
        varied +=
            QString(1 + (i * 7) % 13, QChar(u'a' + i % 26)) + (i % 5 ? QStringLiteral(" ") : QStringLiteral(", "));
    // The last a short row, shorter than what is left of the line before it.
    const QString lines[] = {QString(2007, QLatin1Char('x')), words(4000), varied, words(1040), QString(1030, u'y')};
    for (const QString& line : lines) {
        SCOPED_TRACE(line.left(20).toStdString());
        const QString text = QStringLiteral("first\n") + line + QStringLiteral("\nlast");
        Both both(text);
        both.setCursor(6);
        for (int i = 0; i < 100 && both.plainPosition() < 6 + line.size(); ++i) {
            press(&both.pane, QKeySequence::MoveToEndOfLine);
            press(&both.reference, QKeySequence::MoveToEndOfLine);
            ASSERT_EQ(both.pane.cursorPosition(), both.plainPosition()) << i;
            press(&both.pane, QKeySequence::MoveToStartOfLine);
            press(&both.reference, QKeySequence::MoveToStartOfLine);
            ASSERT_EQ(both.pane.cursorPosition(), both.plainPosition()) << i;
            press(&both.pane, QKeySequence::MoveToNextLine);
            press(&both.reference, QKeySequence::MoveToNextLine);
            ASSERT_EQ(both.pane.cursorPosition(), both.plainPosition()) << i;
        }
    }
}

// Word moves and a double click read a word across the cut between two
// rows as one word.
TEST(ListPaneRows, aWordAcrossTheCutIsOneWord)
{
    const QString text = QString(2007, QLatin1Char('x')) + QStringLiteral(" tail");
    Both both(text);
    both.setCursor(kLongestRow - 5);
    press(&both.pane, QKeySequence::MoveToNextWord);
    press(&both.reference, QKeySequence::MoveToNextWord);
    EXPECT_EQ(both.pane.cursorPosition(), both.plainPosition());
    both.setCursor(kLongestRow + 5);
    press(&both.pane, QKeySequence::MoveToPreviousWord);
    press(&both.reference, QKeySequence::MoveToPreviousWord);
    EXPECT_EQ(both.pane.cursorPosition(), both.plainPosition());

    const QPoint onPane = both.pane.characterRect(kLongestRow + 2).center();
    click(both.pane.viewport(), QEvent::MouseButtonDblClick, onPane);
    click(both.pane.viewport(), QEvent::MouseButtonRelease, onPane);
    EXPECT_EQ(both.pane.selectedText(), QString(2007, QLatin1Char('x')));
}

// At the end of its range the scroll bar shows the end of the text, however
// many lines the last entries wrap into, as a QPlainTextEdit's does.
TEST(ListPaneRows, theScrollBarAtItsEndShowsTheLastLine)
{
    QString wrapped;
    for (int i = 0; i < 100; ++i)
        wrapped += words(199) + QStringLiteral("\n");
    wrapped.chop(1);
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"a long last entry", QStringLiteral("one\ntwo\nthree\n") + words(4000) + QStringLiteral("end")},
        {"wrapped entries", wrapped + QStringLiteral("end")},
        {"one line", words(900) + QStringLiteral("end")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Both both(c.text, QSize(300, 200));
        QScrollBar* bar = both.pane.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const QRect last = both.pane.characterRect(c.text.size() - 1);
        ASSERT_FALSE(last.isEmpty());
        EXPECT_TRUE(both.pane.viewport()->rect().contains(last)) << last.y();

        QScrollBar* plainBar = both.reference.verticalScrollBar();
        plainBar->setValue(plainBar->maximum());
        QTextCursor end(both.reference.document());
        end.movePosition(QTextCursor::End);
        EXPECT_TRUE(both.reference.viewport()->rect().contains(both.reference.cursorRect(end)));

        // And back at its start, the first line.
        bar->setValue(0);
        EXPECT_EQ(both.pane.visibleRange().first, 0);
    }
}

// Edits one after another with the text read only in parts between them, as
// the pane reads it while the user types: every character, row and count is
// what a plain string edited the same way has, and so is the whole text
// when it is asked for now and then.
TEST(ListPaneRows, theBufferReadsExactlyBetweenEditsWithoutMakingItsWholeText)
{
    using orvanel::platform::pane::PaneBuffer;
    const QString pieces[] = {QStringLiteral("\n"),
                              QStringLiteral("\r"),
                              QStringLiteral("\r\n"),
                              QStringLiteral(" "),
                              QStringLiteral("pear"),
                              QStringLiteral("e\u0301"),
                              QString::fromUcs4(U"\U0001F1EB\U0001F1F7"),
                              QString(QChar(0x2029))};
    for (quint32 seed = 1; seed <= 30; ++seed) {
        QRandomGenerator random(seed);
        auto randomText = [&](int parts) {
            QString text;
            for (int i = 0; i < parts; ++i) {
                if (random.bounded(30) == 0)
                    text += QString(int(random.bounded(900, 2600)),
                                    random.bounded(2) ? QLatin1Char('w') : QLatin1Char(' '));
                else
                    text += pieces[random.bounded(int(std::size(pieces)))];
            }
            return text;
        };
        QString model = randomText(int(random.bounded(0, 300)));
        PaneBuffer buffer;
        buffer.setText(model);
        for (int step = 0; step < 120; ++step) {
            // Near the last edit mostly, as typing goes; now and then far off.
            const qsizetype from = random.bounded(int(model.size()) + 1);
            const qsizetype length = random.bounded(int(std::min<qsizetype>(model.size() - from, 40)) + 1);
            const QString inserted = randomText(int(random.bounded(0, 4)));
            ASSERT_EQ(buffer.replace(from, length, inserted), model.mid(from, length)) << seed << ' ' << step;
            model.replace(from, length, inserted);
            ASSERT_EQ(buffer.size(), model.size());
            PaneBuffer fresh;
            fresh.setText(model);
            ASSERT_EQ(buffer.rowCount(), fresh.rowCount()) << seed << ' ' << step;
            for (qsizetype r = 0; r < fresh.rowCount(); ++r) {
                ASSERT_EQ(buffer.rowStart(r), fresh.rowStart(r)) << seed << ' ' << step << ' ' << r;
                ASSERT_EQ(buffer.rowText(r), fresh.rowText(r)) << seed << ' ' << step << ' ' << r;
            }
            for (int probe = 0; probe < 8 && !model.isEmpty(); ++probe) {
                const qsizetype at = random.bounded(int(model.size()));
                ASSERT_EQ(buffer.at(at), model.at(at));
                ASSERT_EQ(buffer.rowAt(at), fresh.rowAt(at));
                ASSERT_EQ(buffer.mid(at, 50), model.mid(at, 50));
            }
            ASSERT_EQ(buffer.nonBlankLineCount(), fresh.nonBlankLineCount()) << seed << ' ' << step;
            if (step % 17 == 0) {
                ASSERT_EQ(buffer.text(), model) << seed << ' ' << step;
            }
        }
        EXPECT_EQ(buffer.text(), model);
    }
}

namespace {

// Where the caret stops going down a line at a time from the start: the
// start of each line on screen.
std::vector<qsizetype> lineStarts(ListPane& pane)
{
    pane.setCursorPosition(0);
    std::vector<qsizetype> starts{0};
    while (true) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(&pane, &down);
        if (pane.cursorPosition() == starts.back())
            return starts;
        starts.push_back(pane.cursorPosition());
    }
}

} // namespace

// What is kept of where the rows of a long line show from, edit after edit,
// is what a pane filled afresh with the same text finds: typing, deleting
// and pasting near and far from what shows, in a line longer than the rows
// followed from its start (where rows show from the wrap after the cut
// before them). (Under X11, after the screen reader's tests, a screen
// reader's bridge reads the pane as each edit is told to it, before the
// layouts hear of the edit: they follow the buffer's changes themselves.)
TEST(ListPaneRows, aLongLineWrapsAfterEditsAsWhenFilledAfresh)
{
    QRandomGenerator random(11);
    QString text;
    while (text.size() < 40000) {
        for (int i = int(random.bounded(1, 11)); i > 0; --i)
            text += QChar(u'a' + random.bounded(26));
        text += QLatin1Char(' ');
    }
    ListPane pane;
    pane.resize(400, 300);
    pane.show();
    pane.setText(text);
    QApplication::processEvents();
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        const qsizetype at = random.bounded(int(pane.text().size()));
        pane.setCursorPosition(at);
        switch (step % 3) {
        case 0:
            for (QChar c : QStringLiteral("new words ")) {
                typeLetter(&pane, c);
                QApplication::processEvents();
            }
            break;
        case 1:
            for (int i = 0; i < 7; ++i) {
                QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
                QApplication::sendEvent(&pane, &backspace);
            }
            break;
        default:
            pane.setSelection(at, std::min(at + 40, pane.text().size()));
            typeLetter(&pane, u'q');
            break;
        }
        ListPane fresh;
        fresh.resize(400, 300);
        fresh.show();
        fresh.setText(pane.text());
        QApplication::processEvents();
        const std::vector<qsizetype> edited = lineStarts(pane), afresh = lineStarts(fresh);
        const auto differ = std::mismatch(edited.begin(), edited.end(), afresh.begin(), afresh.end());
        ASSERT_TRUE(differ.first == edited.end() && differ.second == afresh.end())
            << "line " << (differ.first - edited.begin()) << " starts at "
            << (differ.first == edited.end() ? -1 : *differ.first) << " rather than "
            << (differ.second == afresh.end() ? -1 : *differ.second) << " (edit at " << at << ')';
    }
}
