// Composing text with an input method in a list pane, set beside Qt's plain
// text edit fed the same input method events, clicks and changes: what the
// input method is told, where the composition shows and where the committed
// text lands.
#include "SideBySide.h"
#include "platform/pane/ListPane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <functional>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

void click(QWidget* viewport, const QPoint& at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

// What an input method sends: text being composed with its caret, or text committed.
struct Input {
    QString preedit;
    int cursor = 0;
    QString commit;
};

Input composing(const QString& text, int cursor) { return {text, cursor, {}}; }

Input committing(const QString& text) { return {{}, 0, text}; }

struct Both : orvanel::testing::SideBySide {
    using SideBySide::SideBySide;
    void send(const Input& input)
    {
        for (QWidget* target : {static_cast<QWidget*>(&pane), static_cast<QWidget*>(&reference)}) {
            QList<QInputMethodEvent::Attribute> attributes;
            if (!input.preedit.isEmpty())
                attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, input.cursor, 1);
            QInputMethodEvent event(input.preedit, attributes);
            event.setCommitString(input.commit);
            QApplication::sendEvent(target, &event);
        }
    }
    // Clicks each where it shows the character at the position.
    void clickAt(int position)
    {
        click(pane.viewport(), pane.characterRect(position).center());
        QTextCursor cursor(reference.document());
        cursor.setPosition(position);
        click(reference.viewport(), reference.cursorRect(cursor).center() + QPoint(1, 0));
    }
    bool editComposing() const { return !reference.textCursor().block().layout()->preeditAreaText().isEmpty(); }
    void expectSame() const
    {
        EXPECT_EQ(pane.text(), reference.toPlainText());
        EXPECT_EQ(pane.cursorPosition(), reference.textCursor().position());
        for (Qt::InputMethodQuery query : {Qt::ImSurroundingText, Qt::ImCursorPosition, Qt::ImAnchorPosition})
            EXPECT_EQ(pane.inputMethodQuery(query), reference.inputMethodQuery(query)) << int(query);
    }
};

} // namespace

TEST(ListPaneInputMethod, theInputMethodIsToldThePaneTakesManyLines)
{
    Both both(QStringLiteral("pear"));
    EXPECT_TRUE(Qt::InputMethodHints(both.pane.inputMethodQuery(Qt::ImHints).toInt()) & Qt::ImhMultiLine);
    EXPECT_EQ(both.pane.inputMethodQuery(Qt::ImHints), both.reference.inputMethodQuery(Qt::ImHints));
}

// A click away from a composition ends it: nothing of it stays drawn, and
// what the input method commits afterwards lands where the user clicked.
TEST(ListPaneInputMethod, aClickEndsTheComposition)
{
    Both both(QStringLiteral("pear apple\nfig tree"));
    both.setCursor(4);
    const QRect apple = both.pane.characterRect(5);
    both.send(composing(QStringLiteral("xyz"), 2));
    ASSERT_NE(both.pane.characterRect(5), apple); // the composition pushes the line on
    ASSERT_TRUE(both.editComposing());

    both.clickAt(14);
    EXPECT_FALSE(both.editComposing());
    EXPECT_EQ(both.pane.characterRect(5), apple);
    both.expectSame();

    both.send(committing(QStringLiteral("Z")));
    both.expectSame();
    EXPECT_EQ(both.pane.text(), QStringLiteral("pear apple\nfigZ tree"));
}

// The text changed by another way while composing (cleared, undone, loaded
// anew, selected and deleted, replaced): the composition goes, and what is
// committed afterwards lands at the caret, as in the plain text edit.
TEST(ListPaneInputMethod, aChangeFromElsewhereEndsTheComposition)
{
    struct Change {
        const char* what;
        std::function<void(ListPane&)> pane;
        std::function<void(QPlainTextEdit&)> edit;
    };
    const Change changes[] = {
        {"clear", [](ListPane& p) { p.clear(); }, [](QPlainTextEdit& e) { e.clear(); }},
        {"undo", [](ListPane& p) { p.undo(); }, [](QPlainTextEdit& e) { e.undo(); }},
        {"a new text", [](ListPane& p) { p.setText(QStringLiteral("plum\nkiwi")); },
         [](QPlainTextEdit& e) { e.setPlainText(QStringLiteral("plum\nkiwi")); }},
        {"select all and delete",
         [](ListPane& p) {
             p.selectAll();
             p.deleteSelection();
         },
         [](QPlainTextEdit& e) {
             e.selectAll();
             e.textCursor().removeSelectedText();
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Both both(QStringLiteral("pear apple\nfig tree"));
        both.setCursor(18);
        both.send(committing(QStringLiteral("s"))); // an edit to undo
        both.setCursor(4);
        both.send(composing(QStringLiteral("xyz"), 3));
        change.pane(both.pane);
        change.edit(both.reference);
        QApplication::processEvents();
        EXPECT_FALSE(both.editComposing());
        both.expectSame();
        const QRect caret = both.pane.cursorRect();
        both.send(Input()); // nothing left to cancel
        EXPECT_EQ(both.pane.cursorRect(), caret);
        both.send(committing(QStringLiteral("Z")));
        both.expectSame();
    }
}

// While composing, the caret stands where the input method puts it within
// the composition, as far from the composition's start as in the plain text edit.
TEST(ListPaneInputMethod, theCaretStandsWhereTheInputMethodPutsIt)
{
    for (int cursor : {0, 1, 2, 3}) {
        SCOPED_TRACE(cursor);
        Both both(QStringLiteral("pear apple"));
        both.setCursor(4);
        // The edit answers in fractions of a pixel, the pane in whole pixels.
        const qreal paneStart = both.pane.inputMethodQuery(Qt::ImCursorRectangle).toRectF().x();
        const qreal editStart = both.reference.inputMethodQuery(Qt::ImCursorRectangle).toRectF().x();
        both.send(composing(QStringLiteral("xyz"), cursor));
        EXPECT_NEAR(both.pane.inputMethodQuery(Qt::ImCursorRectangle).toRectF().x() - paneStart,
                    both.reference.inputMethodQuery(Qt::ImCursorRectangle).toRectF().x() - editStart, 1.0);
        both.expectSame();
    }
}

// A click on the composition itself is the input method's: the composition
// stays and the caret does not move.
TEST(ListPaneInputMethod, aClickOnTheCompositionLeavesIt)
{
    Both both(QStringLiteral("pear apple"));
    both.setCursor(4);
    both.send(composing(QStringLiteral("xyz"), 1));
    const QRect apple = both.pane.characterRect(5);
    // Each on its own caret, between the composition's "x" and "y".
    click(both.pane.viewport(), both.pane.cursorRect().center());
    click(both.reference.viewport(), both.reference.cursorRect().center());
    EXPECT_TRUE(both.editComposing());
    EXPECT_EQ(both.pane.characterRect(5), apple);
    both.expectSame();
    both.send(committing(QStringLiteral("xyz")));
    both.expectSame();
}

// The caret taken elsewhere by the program (a selection made for the user,
// Select All, a screen reader) leaves no composition drawn where it was, and
// what the input method commits next lands where Qt's edit puts it.
TEST(ListPaneInputMethod, aCaretMovedElsewhereLeavesNoCompositionBehind)
{
    const QString text = QStringLiteral("pear apple\nfig tree");
    Both both(text);
    both.setCursor(4);
    both.send(composing(QStringLiteral("WWWW"), 4));
    both.setCursor(15);
    QApplication::processEvents();
    ListPane plain;
    plain.resize(300, 200);
    plain.setText(text);
    plain.setCursorPosition(15);
    plain.show();
    QApplication::processEvents();
    // The first line, where the composition was, as a pane that never composed draws it.
    const QRect first = plain.characterRect(0);
    const QRect line(0, first.top(), plain.viewport()->width(), first.height());
    EXPECT_EQ(plain.viewport()->grab(line).toImage(), both.pane.viewport()->grab(line).toImage());
    both.send(committing(QStringLiteral("Z")));
    both.expectSame();
}

// A change of the text while composing, after many other rows were laid out
// (as a screen reader reading line by line does), leaves a pane that draws
// and edits on: the composition goes with the rows it stood in.
TEST(ListPaneInputMethod, aShrinkingTextWhileComposingLeavesAWorkingPane)
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("entry %1\n").arg(i);
    ListPane pane;
    pane.resize(300, 200);
    pane.setText(text);
    pane.show();
    pane.setCursorPosition(text.size());
    pane.ensureCursorVisible();
    QInputMethodEvent compose(QStringLiteral("xyz"), {});
    QApplication::sendEvent(&pane, &compose);
    for (qsizetype at = 0; at < 600 * 11; at += 11)
        pane.characterRect(at);
    pane.selectAll();
    pane.deleteSelection();
    QApplication::processEvents();
    EXPECT_TRUE(pane.text().isEmpty());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("new"));
    QApplication::sendEvent(&pane, &commit);
    EXPECT_EQ(pane.text(), QStringLiteral("new"));
    pane.viewport()->grab();
}

// What an input method reads around the caret is the caret's whole paragraph
// (a text document's block), however many rows a long line is kept in, and a
// line separator within it; the text before and after the caret goes on over
// whole paragraphs as a text edit gives it. Selections are set across
// paragraphs too, where the anchor stands outside the caret's paragraph.
TEST(ListPaneInputMethod, theTextAroundTheCaretIsItsParagraphAsInAPlainTextEdit)
{
    QString longLine;
    for (int i = 0; longLine.size() < 3000; ++i)
        longLine += QStringLiteral("word%1 ").arg(i);
    QString shortLines;
    for (int i = 0; i < 300; ++i)
        shortLines += QStringLiteral("entry %1\n").arg(i);
    const QString separator(QChar::LineSeparator);
    const struct {
        QString text;
        std::vector<std::pair<int, int>> selections; // anchor, caret
    } cases[] = {
        {QStringLiteral("first\n") + longLine + QStringLiteral("\nnext line\nlast"),
         {{0, 0},
          {6, 6},
          {1030, 1030},
          {1500, 1500},
          {2200, 2200},
          {3005, 3005},
          {3010, 3010},
          {2, 1700},
          {1700, 3012},
          {3014, 1100}}},
        {QStringLiteral("abc") + separator + QStringLiteral("def\nghi") + separator, {{0, 0}, {5, 5}, {9, 9}, {2, 10}}},
        {shortLines, {{0, 0}, {1500, 1500}, {1500, 1800}, {int(shortLines.size()), int(shortLines.size())}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        Both both(c.text);
        for (auto [anchor, caret] : c.selections) {
            SCOPED_TRACE(testing::Message() << anchor << " to " << caret);
            both.select(anchor, caret);
            for (Qt::InputMethodQuery query : {Qt::ImSurroundingText, Qt::ImCursorPosition, Qt::ImAnchorPosition,
                                               Qt::ImAbsolutePosition, Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor})
                EXPECT_EQ(both.pane.inputMethodQuery(query), both.reference.inputMethodQuery(query)) << int(query);
        }
    }
}
