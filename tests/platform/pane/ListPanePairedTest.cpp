// The list pane against Qt's own text box: the same real events go to a
// QPlainTextEdit and to a ListPane that hold the same text at the same size
// and font, and after every step the two must agree on everything a user can
// see or get back: the text, the caret and the anchor, the selected text, the
// clipboard and the X11 primary selection, the first line shown, and whether
// undo and redo are there.
//
// Where the pane differs on purpose, the difference is listed once, in
// kDeliberate, with its reason, and the steps it touches say so.
#include "platform/pane/ListPane.h"
#include "SideBySide.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QWheelEvent>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

// What the pane does otherwise than Qt's text box, and why.
enum class Deliberate {
    None,
    // Tab moves the focus on: a list has no use for tab characters typed by
    // mistake, and the window's controls are reached with it. (The reference
    // is set to do the same, so no step needs this.)
    TabMovesFocus,
    // Undo puts the caret and the selection back as they were before the
    // step it takes back (the text typed over selected again, the caret
    // where a run of Delete started), so that a second thought costs
    // nothing; Qt's box leaves the caret at the end of what it restored.
    UndoRestoresSelection,
    // Copy, cut and drag give the characters exactly as they stand: a
    // no-break space stays one (as do CR LF and the separators, which the
    // box cannot even hold), so a list copied out is the list that went in;
    // Qt's box turns a no-break space into a space.
    ExactText,
    // The caret never stops inside a character: Qt 6.4's box gives a stop
    // inside an emoji that follows an Indic or Thai word, where Delete then
    // leaves half the emoji (saved as "?"). From there on the pane is held
    // to whole characters rather than to the box.
    WholeCharacters,
};

// One side of the pair, read the same way for both widgets.
struct Seen {
    QString text;
    int position = 0;
    int anchor = 0;
    QString selected;
    QString clipboard;
    QString primary;
    int firstLine = 0;
    bool undo = false;
    bool redo = false;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    auto shown = [](const QString& text) {
        QString escaped = text.left(60);
        escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        return escaped.toStdString() + (text.size() > 60 ? "..." : "");
    };
    return out << "text \"" << shown(s.text) << "\" caret " << s.position << " anchor " << s.anchor << " selected \""
               << shown(s.selected) << "\" clipboard \"" << shown(s.clipboard) << "\" primary \"" << shown(s.primary)
               << "\" first line " << s.firstLine << " undo " << s.undo << " redo " << s.redo;
}

int lineOf(const QString& text, int position)
{
    return int(text.left(position).count(QLatin1Char('\n')));
}

QString clipboardText(QClipboard::Mode mode)
{
    if (mode == QClipboard::Selection && !QApplication::clipboard()->supportsSelection())
        return {};
    return QApplication::clipboard()->text(mode);
}

Seen seen(QPlainTextEdit& box)
{
    const QTextCursor cursor = box.textCursor();
    Seen s;
    s.text = box.toPlainText();
    s.position = cursor.position();
    s.anchor = cursor.anchor();
    s.selected = cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.clipboard = clipboardText(QClipboard::Clipboard);
    s.primary = clipboardText(QClipboard::Selection);
    s.firstLine = box.cursorForPosition(QPoint(0, 0)).blockNumber();
    s.undo = box.document()->isUndoAvailable();
    s.redo = box.document()->isRedoAvailable();
    return s;
}

Seen seen(ListPane& pane)
{
    Seen s;
    s.text = pane.text();
    s.position = int(pane.cursorPosition());
    s.anchor = int(pane.anchor());
    s.selected = pane.selectedText();
    s.clipboard = clipboardText(QClipboard::Clipboard);
    s.primary = clipboardText(QClipboard::Selection);
    s.firstLine = lineOf(pane.text(), int(pane.positionAt(QPoint(0, 0))));
    s.undo = pane.isUndoAvailable();
    s.redo = pane.isRedoAvailable();
    return s;
}

// Where a text position stands in each widget's viewport: just right of the
// caret's line, in the middle of its height.
QPoint pointOf(QPlainTextEdit& box, int position)
{
    QTextCursor cursor(box.document());
    cursor.setPosition(position);
    const QRect caret = box.cursorRect(cursor);
    return QPoint(caret.left() + 1, caret.center().y());
}

QPoint pointOf(ListPane& pane, int position)
{
    const QRect character = pane.characterRect(position);
    if (!character.isEmpty())
        return QPoint(character.left() + 1, character.center().y());
    const qsizetype keep = pane.cursorPosition(), anchor = pane.anchor();
    pane.setCursorPosition(position);  // the end of a line or of the text: no character there
    const QRect caret = pane.cursorRect();
    pane.setSelection(anchor, keep);
    return QPoint(caret.left() + 1, caret.center().y());
}

// One step: the events it sends, sent the same way to either widget.
struct Target {
    QWidget* widget;    // keys and input methods
    QWidget* viewport;  // the mouse and the wheel
    std::function<QPoint(int)> at;
};

using Step = std::function<void(const Target&)>;

void sendKey(QWidget* to, int key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(to, &release);
}

Step key(QKeySequence::StandardKey standard)
{
    return [standard](const Target& t) {
        const QKeyCombination combination = QKeySequence::keyBindings(standard).value(0)[0];
        sendKey(t.widget, combination.key(), combination.keyboardModifiers());
    };
}

Step key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [k, modifiers](const Target& t) { sendKey(t.widget, k, modifiers); };
}

Step typed(const QString& text)
{
    return [text](const Target& t) {
        for (QChar c : text) {
            if (c == QLatin1Char('\n'))
                sendKey(t.widget, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
            else
                sendKey(t.widget, Qt::Key_unknown, Qt::NoModifier, QString(c));
        }
    };
}

void sendMouse(const Target& t, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove && button == Qt::NoButton
                                      ? Qt::NoButton
                                      : Qt::MouseButtons(button);
    QMouseEvent event(type, at, t.viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                      modifiers);
    QApplication::sendEvent(t.viewport, &event);
}

Step click(int position, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
{
    return [=](const Target& t) {
        const QPoint at = t.at(position);
        sendMouse(t, QEvent::MouseButtonPress, at, button, modifiers);
        sendMouse(t, QEvent::MouseButtonRelease, at, button, modifiers);
    };
}

// A click at the same point of either viewport, wherever the text there is.
Step clickPoint(QPoint at)
{
    return [=](const Target& t) {
        sendMouse(t, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    };
}

Step doubleClick(int position)
{
    return [=](const Target& t) {
        const QPoint at = t.at(position);
        sendMouse(t, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    };
}

// Press at one position, move to another with the button held, release.
Step dragSelect(int from, int to)
{
    return [=](const Target& t) {
        sendMouse(t, QEvent::MouseButtonPress, t.at(from), Qt::LeftButton);
        sendMouse(t, QEvent::MouseMove, t.at(to), Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonRelease, t.at(to), Qt::LeftButton);
    };
}

Step wheel(int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return [=](const Target& t) {
        const QPointF at(10, 10);
        QWheelEvent event(at, t.viewport->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(t.viewport, &event);
    };
}

Step composed(const QString& preedit, const QString& commit = {})
{
    return [=](const Target& t) {
        QInputMethodEvent event(preedit, {});
        if (!commit.isEmpty() || preedit.isEmpty())
            event.setCommitString(commit);
        QApplication::sendEvent(t.widget, &event);
    };
}

struct Case {
    const char* name;
    QString text;
    std::vector<Step> steps;
    bool readOnly = false;
    // A step index from which on the named difference shows, and its kind.
    int deliberateFrom = -1;
    Deliberate deliberate = Deliberate::None;
    QSize size{320, 200};
};

QString lines(int count, const QString& stem = QStringLiteral("entry"))
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("%1 %2").arg(stem).arg(i);
    return all.join(QLatin1Char('\n'));
}

// A line of many words, a few thousand characters long.
QString words(int count)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << QStringLiteral("w%1").arg(i);
    return all.join(QLatin1Char(' '));
}

// A Latin line that goes on in Hebrew words from about its 800th character,
// with a Latin word among them now and then, to about `length` characters.
QString latinThenHebrew(int length)
{
    QString text = words(160);
    for (int i = 0; text.size() < length; ++i)
        text += i % 7 == 6 ? QStringLiteral(" mark%1").arg(i) : QStringLiteral(" \u05E9\u05DC\u05D5\u05DD");
    return text;
}

std::vector<Case> cases()
{
    using SK = QKeySequence;
    const QString list = QStringLiteral("pear\napple tart\nfig, plum. kiwi\n\nlast line");
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD\nabc");
    const QString mixed = latinThenHebrew(2200);
    const int mark = int(mixed.indexOf(QStringLiteral("mark"), 1495));
    return {
        {"arrows and word moves", list,
         {key(SK::MoveToNextChar), key(SK::MoveToNextWord), key(SK::MoveToNextLine), key(SK::MoveToEndOfLine),
          key(SK::MoveToPreviousWord), key(SK::MoveToPreviousChar), key(SK::MoveToPreviousLine),
          key(SK::MoveToStartOfLine), key(SK::MoveToEndOfDocument), key(SK::MoveToStartOfDocument)}},
        {"up on the first line, down on the last", list,
         {key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToPreviousLine), key(SK::MoveToEndOfDocument),
          key(SK::MoveToPreviousChar), key(SK::MoveToNextLine)}},
        {"down with a selection", list,
         {key(SK::SelectNextChar), key(SK::SelectNextChar), key(SK::MoveToNextLine)}},
        {"selecting with the keys", list,
         {key(SK::SelectNextWord), key(SK::SelectNextLine), key(SK::SelectEndOfLine), key(SK::SelectPreviousChar),
          key(SK::SelectAll), key(SK::MoveToNextChar)}},
        {"copy and paste", list,
         {key(SK::SelectNextWord), key(SK::Copy), key(SK::MoveToEndOfDocument), key(SK::Paste), key(SK::Undo),
          key(SK::Redo)}},
        {"cut and undo", list,
         {key(SK::MoveToNextLine), key(SK::SelectEndOfLine), key(SK::Cut), key(SK::Undo)},
         false, 3, Deliberate::UndoRestoresSelection},
        {"typing lines, then undo line by line", QString(),
         {typed(QStringLiteral("apple\nbanana\ncherry\n")), key(SK::Undo), key(SK::Undo), key(SK::Undo),
          key(SK::Redo)}},
        {"backspace and delete runs", QStringLiteral("abcdef ghijkl"),
         {key(SK::MoveToEndOfLine), key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(SK::MoveToStartOfLine),
          key(Qt::Key_Delete), key(Qt::Key_Delete), key(SK::Undo), key(SK::Undo)},
         false, 6, Deliberate::UndoRestoresSelection},
        {"typing over a selection", list,
         {key(SK::SelectNextWord), typed(QStringLiteral("plum")), key(SK::Undo)},
         false, 2, Deliberate::UndoRestoresSelection},
        {"a click, a double click, a click far off", list,
         {click(7), doubleClick(8), click(30), typed(QStringLiteral("x"))}},
        {"a double click on punctuation", list,
         {doubleClick(20), doubleClick(26), doubleClick(4)}},
        {"a triple click selects the line", list,
         {doubleClick(7), click(7), typed(QStringLiteral("x"))}},
        {"a drag selects", list, {dragSelect(2, 12), key(SK::Copy)}},
        {"shift and click extends", list, {click(3), click(14, Qt::ShiftModifier)}},
        {"the wheel", lines(200), {wheel(-3), wheel(-1), wheel(2)}},
        {"page down and up", lines(200),
         {key(SK::MoveToNextPage), key(SK::MoveToNextPage), key(SK::MoveToPreviousPage)}},
        {"input method composing and committing", QStringLiteral("ab"),
         {key(SK::MoveToNextChar), composed(QStringLiteral("\u3042")), composed(QString(), QStringLiteral("\u4E9C")),
          key(SK::Undo)}},
        {"right to left", hebrew,
         {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left, Qt::ShiftModifier),
          key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Right)}},
        {"read only: keys scroll, nothing selects", lines(200),
         {key(SK::MoveToNextPage), key(Qt::Key_Down), key(SK::SelectNextLine), key(Qt::Key_Space)},
         true},
        {"read only: the mouse selects and copies", list, {doubleClick(8), key(SK::Copy)}, true},
        // Over 1,024 characters, shown whole in a larger pane: a click needs the place on screen.
        {"a long entry", QStringLiteral("first\n") + words(300) + QStringLiteral("\nlast"),
         {key(SK::MoveToNextLine), key(SK::MoveToEndOfLine), key(SK::MoveToNextLine), key(SK::MoveToStartOfBlock),
          key(SK::MoveToEndOfBlock), doubleClick(1030), click(1030), key(SK::Copy), typed(QStringLiteral("x")),
          key(SK::Undo)},
         false, 9, Deliberate::UndoRestoresSelection, QSize(640, 520)},
        {"an Indic word before an emoji", QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947\U0001F600 ok"),
         {key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToNextChar),
          key(Qt::Key_Delete), key(SK::MoveToPreviousChar), key(Qt::Key_Backspace), key(SK::Undo)},
         false, 3, Deliberate::WholeCharacters},
        {"the wheel with shift turns pages", lines(200), {wheel(-1, Qt::ShiftModifier), wheel(1, Qt::ShiftModifier)}},
        // Every row of a long line in the direction of the line's first letter.
        {"a long line written left to right throughout", mixed,
         {click(mark + 2), key(Qt::Key_Right), key(Qt::Key_Right, Qt::ControlModifier),
          key(Qt::Key_Right, Qt::ControlModifier), key(Qt::Key_Left), key(Qt::Key_Left, Qt::ShiftModifier),
          key(SK::MoveToEndOfLine), key(SK::MoveToStartOfLine), key(Qt::Key_Down), key(Qt::Key_Up),
          clickPoint(QPoint(300, 250)), key(Qt::Key_Right), clickPoint(QPoint(120, 400)), key(Qt::Key_Left),
          click(mark + 2), key(Qt::Key_Left, Qt::ControlModifier), key(Qt::Key_Left, Qt::ControlModifier)},
         false, -1, Deliberate::None, QSize(640, 560)},
        // Adlam: a right-to-left script outside the first plane.
        {"a right-to-left line of two-unit letters",
         QString::fromUcs4(U"\U0001E900\U0001E901\U0001E902 \U0001E903\U0001E904\nabc"),
         {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Right), key(Qt::Key_Left, Qt::ShiftModifier),
          key(SK::MoveToEndOfLine), key(Qt::Key_Left, Qt::ControlModifier), key(SK::MoveToStartOfLine),
          key(Qt::Key_Down), key(Qt::Key_Up)}},
        {"copying a no-break space", QStringLiteral("10\u00A0kg\nflour"),
         {key(SK::SelectEndOfLine), key(SK::Copy), key(SK::MoveToEndOfDocument), key(SK::Paste)},
         false, 0, Deliberate::ExactText},
    };
}

struct Pair : orvanel::testing::SideBySide {
    explicit Pair(const Case& c) : SideBySide(c.text, c.size)
    {
        reference.setTabChangesFocus(true);  // as the pane does (Deliberate::TabMovesFocus)
        reference.setReadOnly(c.readOnly);
        pane.setReadOnly(c.readOnly);
        QApplication::processEvents();
    }
};

} // namespace

TEST(ListPanePaired, everyStepLeavesThePaneAsQtsOwnTextBox)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        QApplication::clipboard()->clear(QClipboard::Clipboard);
        if (QApplication::clipboard()->supportsSelection())
            QApplication::clipboard()->clear(QClipboard::Selection);
        Pair pair(c);
        const Target box{&pair.reference, pair.reference.viewport(), [&](int p) { return pointOf(pair.reference, p); }};
        const Target pane{&pair.pane, pair.pane.viewport(), [&](int p) { return pointOf(pair.pane, p); }};
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            // Each widget has the clipboards to itself while it takes its step.
            const QString clipboard = clipboardText(QClipboard::Clipboard);
            const QString primary = clipboardText(QClipboard::Selection);
            pair.reference.setFocus();
            c.steps[i](box);
            QApplication::processEvents();
            const Seen reference = seen(pair.reference);
            QApplication::clipboard()->setText(clipboard);
            if (QApplication::clipboard()->supportsSelection())
                QApplication::clipboard()->setText(primary, QClipboard::Selection);
            pair.pane.setFocus();
            c.steps[i](pane);
            QApplication::processEvents();
            Seen actual = seen(pair.pane);
            if (c.deliberate == Deliberate::WholeCharacters && int(i) >= c.deliberateFrom) {
                const QString& text = pair.pane.text();
                for (qsizetype at = 0; at < text.size(); ++at)
                    EXPECT_EQ(text.at(at).isHighSurrogate(), at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
                        << "half a character at " << at;
                const qsizetype caret = pair.pane.cursorPosition();
                EXPECT_FALSE(caret > 0 && caret < text.size() && text.at(caret).isLowSurrogate());
                continue;
            }
            Seen expected = reference;
            if (c.deliberate == Deliberate::ExactText && int(i) >= c.deliberateFrom) {
                for (Seen* side : {&actual, &expected})
                    for (QString* text : {&side->text, &side->selected, &side->clipboard, &side->primary})
                        text->replace(QChar::Nbsp, QLatin1Char(' '));
            }
            if (c.deliberate == Deliberate::UndoRestoresSelection && int(i) >= c.deliberateFrom) {
                actual.position = reference.position;
                actual.anchor = reference.anchor;
                actual.selected = reference.selected;
                actual.primary = reference.primary;
            }
            EXPECT_EQ(testing::PrintToString(actual), testing::PrintToString(expected));
        }
    }
}
