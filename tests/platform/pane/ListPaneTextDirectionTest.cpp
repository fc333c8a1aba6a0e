// Lines in right-to-left scripts: each line takes its direction from its
// first strong character, as Qt's text edits give each paragraph, so a Hebrew
// or Arabic line stands at the right and the arrow keys move along it as they
// do in Qt's plain text edit.
#include "../../support/widgets/DrawnPixels.h"
#include "platform/pane/ListPane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

void send(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

const QString hebrew = QStringLiteral("שלום עולם");
const QString arabic = QStringLiteral("مرحبا بالعالم");
// Adlam, written right to left, outside the first plane: two units a letter.
const QString adlam = QString::fromUcs4(U"\U0001E900\U0001E901\U0001E902 \U0001E903\U0001E904");

} // namespace

// From every place in each line, each arrow key (alone, with Shift, with
// Control, with both) three times over: the caret and the anchor go where
// they go in the plain text edit. A line takes its direction from its first
// strong character however long it is: past the cuts between the rows a long
// line is kept in, and past a line separator, which shows a new line within
// the paragraph.
TEST(ListPaneTextDirection, arrowKeysMoveAsInQtsPlainTextEdit)
{
    // A Latin line with Hebrew words from its 800th character on, and a
    // Latin word among them now and then.
    QString latinThenHebrew;
    for (int i = 0; latinThenHebrew.size() < 800; ++i)
        latinThenHebrew += QStringLiteral("word%1 ").arg(i);
    for (int i = 0; latinThenHebrew.size() < 2600; ++i)
        latinThenHebrew += i % 7 == 6 ? QStringLiteral("mark%1 ").arg(i) : hebrew + QLatin1Char(' ');
    const QString separator(QChar::LineSeparator);
    const struct {
        QString text;
        // The places the keys are pressed from: all when empty.
        std::vector<std::pair<int, int>> starts = {};
        // Word keys over a line separator stop at it (the word moves' own
        // difference): only the character keys are asked about there.
        bool wordKeys = true;
    } lines[] = {
        {hebrew},
        {arabic},
        {QStringLiteral("abc ") + hebrew + QStringLiteral(" def")},
        {hebrew + QStringLiteral(" abc ") + arabic},
        {QStringLiteral("123 ") + hebrew},
        {QStringLiteral("pear\n") + hebrew + QStringLiteral("\napple\n") + arabic},
        {adlam},
        {QStringLiteral("12 ") + adlam + QStringLiteral(" abc")},
        {QStringLiteral("abc\n") + adlam},
        {latinThenHebrew, {{0, 40}, {1000, 1060}, {1480, 1540}, {2030, 2080}, {2560, 2610}}},
        {QStringLiteral("abc") + separator + hebrew, {}, false},
        {hebrew + separator + QStringLiteral("abc def"), {}, false},
        {QStringLiteral("12") + separator + hebrew + QStringLiteral("\nabc"), {}, false},
    };
    const Key keys[] = {
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
        {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Left"},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Right"},
    };
    for (const auto& line : lines) {
        const QString& text = line.text;
        SCOPED_TRACE(text.left(40).toStdString());
        ListPane pane;
        QPlainTextEdit edit;
        pane.setText(text);
        edit.setPlainText(text);
        std::vector<int> starts;
        for (auto [from, to] : line.starts.empty() ? std::vector{std::pair{0, int(text.size())}} : line.starts) {
            for (int start = from; start <= std::min(to, int(text.size())); ++start) {
                if (start == text.size() || !text.at(start).isLowSurrogate()) // no caret stands inside a character
                    starts.push_back(start);
            }
        }
        for (const Key& key : keys) {
            if (!line.wordKeys && key.modifiers & Qt::ControlModifier)
                continue;
            SCOPED_TRACE(key.name);
            for (int start : starts) {
                SCOPED_TRACE(start);
                pane.setCursorPosition(start);
                QTextCursor cursor = edit.textCursor();
                cursor.setPosition(start);
                edit.setTextCursor(cursor);
                for (int i = 0; i < 3; ++i) {
                    send(&pane, key.key, key.modifiers);
                    send(&edit, key.key, key.modifiers);
                    ASSERT_EQ(pane.cursorPosition(), edit.textCursor().position()) << "press " << i + 1;
                    ASSERT_EQ(pane.anchor(), edit.textCursor().anchor()) << "press " << i + 1;
                }
            }
        }
    }
}

// A Hebrew line's ink stands at the right of the pane, a Latin line's at the
// left; the caret at the Hebrew line's start is at its right end.
TEST(ListPaneTextDirection, aRightToLeftLineStandsAtTheRight)
{
    ListPane pane;
    pane.resize(400, 200);
    pane.setText(QStringLiteral("pear\n") + hebrew);
    pane.show();
    QApplication::processEvents();
    const int width = pane.viewport()->width();
    const QRect latin = pane.characterRect(0);
    const QRect first = pane.characterRect(5); // the Hebrew line's first letter
    const QRect last = pane.characterRect(5 + hebrew.size() - 1);
    ASSERT_FALSE(latin.isEmpty());
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(latin.right(), width / 4);
    EXPECT_GT(first.left(), width / 2);
    EXPECT_GT(first.left(), last.left()); // read from right to left
    pane.setCursorPosition(5);
    EXPECT_GT(pane.cursorRect().left(), first.left());

    // The ink, read from what the pane draws: in the Hebrew line's row, all
    // of it in the right half, none in the left.
    const QImage drawn = orvanel::testing::drawnPixels(pane.viewport());
    const QColor base = pane.palette().color(QPalette::Base);
    int leftInk = 0;
    int rightInk = 0;
    for (int y = first.top(); y <= first.bottom(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) != base)
                ++(x < width / 2 ? leftInk : rightInk);
        }
    }
    EXPECT_EQ(leftInk, 0);
    EXPECT_GT(rightInk, 0);
}

// Edits anywhere, undone and made again, between questions about every
// paragraph's direction: each paragraph keeps the direction a text document
// holding the same text gives it, however long its stretch without a strong
// character, wherever the edits fall in it.
TEST(ListPaneTextDirection, everyParagraphKeepsItsDirectionThroughEdits)
{
    const QString figures = QStringLiteral("1234, 567.8; ").repeated(150);
    const QString pieces[] = {QStringLiteral("abc"),
                              hebrew,
                              QStringLiteral("\u05D0"),
                              QStringLiteral("12 "),
                              QStringLiteral(", "),
                              QStringLiteral("\n"),
                              QString(QChar::LineSeparator),
                              QString(QChar::ParagraphSeparator),
                              QString::fromUcs4(U"\U0001E900"),
                              figures,
                              figures + QStringLiteral("\n"),
                              QStringLiteral("a\n\u05D1 "),
                              QStringLiteral("word ").repeated(300)};
    ListPane pane;
    pane.resize(400, 300);
    pane.setText(figures + QStringLiteral("x\n") + figures + hebrew + QStringLiteral("\n") + figures
                 + QStringLiteral("\n") + figures);
    QTextDocument document;
    std::mt19937 random(31);
    auto pick = [&random](qsizetype below) { return qsizetype(random() % quint32(below)); };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const QString& text = pane.text();
        // Every paragraph's start, and places within long ones, from the
        // first paragraph down or from the last up.
        document.setPlainText(text);
        std::vector<QTextBlock> blocks;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            blocks.push_back(block);
        if (step % 2 == 1)
            std::reverse(blocks.begin(), blocks.end());
        for (const QTextBlock& block : blocks) {
            for (qsizetype at = block.position(); at < block.position() + block.length(); at += 397)
                ASSERT_EQ(pane.textDirectionAt(at), block.textDirection()) << at;
        }
        auto caretPlace = [&](qsizetype at) {
            return at > 0 && at < text.size() && text.at(at).isLowSurrogate() ? at - 1 : at;
        };
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), pick(text.size() + 1));
        switch (pick(12)) {
        case 0: pane.undo(); break;
        case 1: pane.redo(); break;
        case 10:
        case 11:
            // Two paragraphs made one, with or without something in place of the line end.
            if (lineEnd >= 0) {
                const qsizetype from = caretPlace(std::max<qsizetype>(0, lineEnd - pick(3)));
                pane.replaceText(from, lineEnd + 1 - from, pick(2) == 0 ? QString() : pieces[pick(std::size(pieces))]);
            }
            break;
        case 2:
        case 3: {
            const qsizetype from = caretPlace(pick(text.size() + 1));
            const qsizetype to = caretPlace(std::min(text.size(), from + pick(40)));
            pane.replaceText(from, to - from, {});
            break;
        }
        default: {
            const qsizetype from = caretPlace(pick(text.size() + 1));
            pane.replaceText(from, pick(3) == 0 ? caretPlace(std::min(text.size(), from + 2)) - from : 0,
                             pieces[pick(std::size(pieces))]);
            break;
        }
        }
    }
}
