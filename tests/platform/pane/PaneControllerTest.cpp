// The pane's controller driven without any widget: keys go through the key
// map to the controller's commands, and the outcome is compared with a
// QPlainTextEdit fed the same key events.
#include "platform/pane/PaneController.h"
#include "platform/pane/PaneKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <vector>

#include <gtest/gtest.h>

using namespace orvanel::platform::pane;

namespace {

// Hears what the controller tells whoever shows it.
struct Heard : PaneController::Listener {
    // One onTextReplaced call as heard; the defaulted equality lets a test compare it field by
    // field with an expected change.
    struct Replaced {
        qsizetype from;
        QString removed;
        QString inserted;
        friend bool operator==(const Replaced&, const Replaced&) = default;
    };
    std::vector<Replaced> replaced;
    // Counts onTextChanged calls, so a test can show that keys on a read-only pane add none.
    int textChanges = 0;
    // Only the newest selection is kept; the previous one passed to onSelectionChanged is dropped.
    Selection selection;
    bool undo = false;
    bool redo = false;

    void onTextReplaced(qsizetype from, const QString& removed, const QString& inserted) override
    {
        replaced.push_back({from, removed, inserted});
    }
    void onTextChanged() override { ++textChanges; }
    void onSelectionChanged(const Selection&, const Selection& now) override { selection = now; }
    void onUndoAvailable(bool available) override { undo = available; }
    void onRedoAvailable(bool available) override { redo = available; }
    void onCompositionAbandoned() override {}
    void onRepaint() override {}
};

// A controller with a view of a given size, in the reference's font.
struct Controlled {
    Heard heard;
    // The controller is declared after heard, and members are built in declaration order, so heard
    // already exists when the controller takes it as its listener.
    PaneController controller{heard};
    QPlainTextEdit reference;

    explicit Controlled(const QString& text)
    {
        // The reference gets the same size as the controller's viewport, 500 wide and 300 high, so
        // line and page moves can land on the same places in both.
        reference.resize(500, 300);
        reference.setPlainText(text);
        controller.setFont(reference.font());
        // The height callback always answers 300; the other two callbacks do nothing, so the
        // controller can run with no widget behind it.
        controller.setViewport([] { return 300; }, [] {}, [] {});
        controller.setViewportWidth(500);
        controller.setText(text);
    }

    void key(QKeyCombination combination, const QString& text = {})
    {
        QKeyEvent event(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text);
        runKey(controller, event);
        // A second event is built for the reference, so it gets the key without anything runKey
        // did to the first; sendEvent delivers it without showing the widget.
        QKeyEvent same(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text);
        QApplication::sendEvent(&reference, &same);
    }
    // The platform's first binding for the standard key is used, so both sides receive the same
    // combination.
    void key(QKeySequence::StandardKey standard) { key(QKeySequence::keyBindings(standard).value(0)[0]); }
};

struct Typed {
    const char* name;
    QString text;
    std::vector<QKeySequence::StandardKey> moves;
    QString typed; // typed after the moves, a character a key
    // When set, Undo and then Redo are pressed after the typing, and the texts are compared after
    // each.
    bool undoThenRedo = false;
};

} // namespace

TEST(PaneController, keysEditAsInAPlainTextEditWithoutAnyWidget)
{
    const Typed cases[] = {
        {"typing at the end", "apple\nbanana", {QKeySequence::MoveToEndOfDocument}, "s!"},
        {"a line's end, then a new line", "apple\nbanana", {QKeySequence::MoveToEndOfLine}, "\n"},
        {"by words", "one two three", {QKeySequence::MoveToNextWord, QKeySequence::MoveToNextWord}, "x"},
        {"select a word and type over it", "one two", {QKeySequence::SelectNextWord}, "Z"},
        {"back a character and down a line",
         "ab\ncd",
         {QKeySequence::MoveToNextChar, QKeySequence::MoveToNextLine},
         "-"},
        {"delete forward", "abc", {QKeySequence::Delete, QKeySequence::Delete}, ""},
        {"undo and redo", "abc", {QKeySequence::MoveToEndOfDocument}, "de", true},
    };
    // Each case starts from a fresh pane; SCOPED_TRACE names the case in any failure.
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.name);
        Controlled pane(c.text);
        for (QKeySequence::StandardKey move : c.moves)
            pane.key(move);
        // Each character is one key press: 's' goes as Qt::Key_S with text "s", and a line end
        // goes as Return with text "\r".
        for (QChar typed : c.typed) {
            if (typed == u'\n')
                pane.key(Qt::Key_Return, QStringLiteral("\r"));
            else
                pane.key(Qt::Key(typed.toUpper().unicode()), typed);
        }
        if (c.undoThenRedo) {
            pane.key(QKeySequence::Undo);
            EXPECT_EQ(pane.controller.buffer().text(), pane.reference.toPlainText());
            pane.key(QKeySequence::Redo);
        }
        // The anchor is compared as well as the caret, so a selection left by the keys must match
        // too; after SelectNextWord and typing "Z", both are at 1.
        EXPECT_EQ(pane.controller.buffer().text(), pane.reference.toPlainText());
        EXPECT_EQ(pane.controller.selection().position, pane.reference.textCursor().position());
        EXPECT_EQ(pane.controller.selection().anchor, pane.reference.textCursor().anchor());
    }
}

TEST(PaneController, tellsWhatChangedAndKeepsTheTextsLineEndsExactly)
{
    Controlled pane(QStringLiteral("one\r\ntwo"));
    // In "one\r\ntwo" the CR is at 3 and the LF at 4, so 5 is just after the pair.
    pane.controller.setSelection({5, 5}); // after the CR LF
    ASSERT_EQ(pane.heard.selection, (Selection{5, 5}));
    // One Backspace takes both characters: a single replacement at 3 removing "\r\n", with the
    // caret back at 3.
    pane.key(Qt::Key_Backspace);
    // The pair goes at once, and whoever shows the pane hears exactly that.
    EXPECT_EQ(pane.controller.buffer().text(), QStringLiteral("onetwo"));
    ASSERT_EQ(pane.heard.replaced.size(), 1u);
    EXPECT_EQ(pane.heard.replaced.back(), (Heard::Replaced{3, QStringLiteral("\r\n"), QString()}));
    EXPECT_EQ(pane.heard.selection, (Selection{3, 3}));
    EXPECT_TRUE(pane.heard.undo);
    // Undo puts the pair back as an insertion at 3; with the only step undone, undo becomes
    // unavailable and redo available.
    pane.key(QKeySequence::Undo);
    EXPECT_EQ(pane.controller.buffer().text(), QStringLiteral("one\r\ntwo"));
    EXPECT_EQ(pane.heard.replaced.back(), (Heard::Replaced{3, QString(), QStringLiteral("\r\n")}));
    EXPECT_FALSE(pane.heard.undo);
    EXPECT_TRUE(pane.heard.redo);
    // A read-only pane's keys scroll and never edit.
    pane.controller.setReadOnly(true);
    pane.key(Qt::Key_X, QStringLiteral("x"));
    pane.key(Qt::Key_Backspace);
    EXPECT_EQ(pane.controller.buffer().text(), QStringLiteral("one\r\ntwo"));
    // Three changes are expected: setText, the Backspace and its undo; the x and Backspace on the
    // read-only pane add none.
    EXPECT_EQ(pane.heard.textChanges, 3); // the new text, the deletion and its undo
}
