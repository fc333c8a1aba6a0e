// The list pane against Qt's own text box: the same real events go to a
// QPlainTextEdit and to a ListPane that hold the same text at the same size
// and font, and after every step the two must agree on everything a user can
// see or get back: the text, the caret and the anchor, the selected text, the
// clipboard and the X11 primary selection, the first line and the first
// character shown, whether undo and redo are there, and which entries of the
// context menu are enabled. Wheel turns are played the same way, the scroll
// bars compared too.
//
// Where the pane differs on purpose, the difference is listed once, in
// kDeliberate, with its reason, and the steps it touches say so.
#include "SideBySide.h"
#include "platform/pane/ListPane.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QThread>
#include <QWheelEvent>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

// What the pane does otherwise than Qt's text box, and why.
enum class Deliberate {
    None,
    // Tab moves the focus on: a list has no use for tab characters typed by
    // mistake, and the window's controls are reached with it; no other key
    // types a tab either. (The reference is set to move the focus too, so no
    // step needs this.)
    TabMovesFocus,
    // Undo puts the caret and the selection back as they were before the
    // step it takes back (the text typed over selected again, the caret
    // where a run of Delete started), so that a second thought costs
    // nothing; Qt's box leaves the caret at the end of what it restored.
    UndoRestoresSelection,
    // Copy, cut and drag give the characters exactly as they stand: a
    // no-break space stays one, as do CR LF and the paragraph separator,
    // which the box cannot even hold, so a list copied out is the list that
    // went in; Qt's box gives a no-break space back as a space, and a line
    // separator (U+2028), which it holds inside a paragraph, as a line feed.
    ExactText,
    // The caret never stops inside a character: Qt 6.4's box gives a stop
    // inside an emoji that follows an Indic or Thai word, where Delete then
    // leaves half the emoji (saved as "?"). From there on the pane is held
    // to whole characters rather than to the box.
    WholeCharacters,
    // The scroll bar counts an entry that wraps as one step (save the lines
    // of the last screenful, counted one by one), where Qt's counts each of
    // its lines: the pane lays out only the entries it shows, so that a list
    // of a million entries shows at once. (Qt's box lays out lazily too, and
    // counts an entry it has not shown yet as one line.) What shows, and
    // how far the wheel, the keys and the bar's arrows and pages scroll, is
    // as in Qt's box; dragging the bar's handle goes by entries.
    ScrollBarCountsEntries,
    // A word key, a double click or a word deletion reads no more than about
    // a million characters either way, so that no key waits on a scan of a
    // line of millions of letters without a space; Qt's box lays the whole
    // line out first, and takes the whole word. (No step shows it, the box
    // being too slow over such a line: ListPaneKeys checks the limit.)
    LongestWord,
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
    int firstShown = 0; // the first character on screen
    bool undo = false;
    bool redo = false;
    QString menu;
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
               << "\" first line " << s.firstLine << " first shown " << s.firstShown << " undo " << s.undo << " redo "
               << s.redo << " menu " << s.menu.toStdString();
}

int lineOf(const QString& text, int position) { return int(text.left(position).count(QLatin1Char('\n'))); }

// The context menu's entries, each with whether it is enabled.
QString menuEntries(QMenu* menu)
{
    const std::unique_ptr<QMenu> owned(menu);
    QStringList entries;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0) + (action->isEnabled() ? "+" : "-");
    }
    return entries.join(QLatin1Char(' '));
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
    s.firstShown = box.cursorForPosition(QPoint(0, 1)).position();
    s.undo = box.document()->isUndoAvailable();
    s.redo = box.document()->isRedoAvailable();
    s.menu = menuEntries(box.createStandardContextMenu());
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
    s.firstShown = int(pane.positionAt(QPoint(0, 1)));
    s.undo = pane.isUndoAvailable();
    s.redo = pane.isRedoAvailable();
    s.menu = menuEntries(pane.createStandardContextMenu());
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
    pane.setCursorPosition(position); // the end of a line or of the text: no character there
    const QRect caret = pane.cursorRect();
    pane.setSelection(anchor, keep);
    return QPoint(caret.left() + 1, caret.center().y());
}

// One step: the events it sends, sent the same way to either widget.
struct Target {
    QWidget* widget;   // keys and input methods
    QWidget* viewport; // the mouse and the wheel
    std::function<QPoint(int)> at;
    std::function<void(int, int)> select; // the anchor and the caret, as a program sets them
    std::function<QMenu*()> menu;         // the context menu as it would open
    std::function<void(int)> place;       // the caret put there and scrolled to, as a program does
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
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && button == Qt::NoButton)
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

// A click this far right of a position's place, past the end of a short line.
Step clickPast(int position, int dx = 120)
{
    return [=](const Target& t) {
        const QPoint at = t.at(position) + QPoint(dx, 0);
        sendMouse(t, QEvent::MouseButtonPress, at, Qt::LeftButton);
        sendMouse(t, QEvent::MouseButtonRelease, at, Qt::LeftButton);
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

Step caretTo(int position)
{
    return [=](const Target& t) { t.place(position); };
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

// A key that types the text (and is no key the platform binds).
Step keyTyping(const QString& text, Qt::KeyboardModifiers modifiers)
{
    return [=](const Target& t) { sendKey(t.widget, Qt::Key_unknown, modifiers, text); };
}

Step select(int anchor, int position)
{
    return [=](const Target& t) { t.select(anchor, position); };
}

// Another program puts the data on the clipboard or the primary selection.
Step clipboardHolds(const QByteArray& plainText, QClipboard::Mode mode = QClipboard::Clipboard)
{
    return [=](const Target&) {
        if (mode == QClipboard::Selection && !QApplication::clipboard()->supportsSelection())
            return;
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/plain"), plainText);
        QApplication::clipboard()->setMimeData(data, mode);
    };
}

// The entry of the context menu chosen, where it is enabled.
Step menuChoice(const QString& entry)
{
    return [=](const Target& t) {
        const std::unique_ptr<QMenu> menu(t.menu());
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == entry && action->isEnabled())
                action->trigger();
        }
    };
}

// What an input method sends: a composition, a commit replacing
// [caret + start, + length), and attributes.
Step inputMethod(const QString& preedit, const QString& commit, int start = 0, int length = 0,
                 const QList<QInputMethodEvent::Attribute>& attributes = {})
{
    return [=](const Target& t) {
        QInputMethodEvent event(preedit, attributes);
        event.setCommitString(commit, start, length);
        QApplication::sendEvent(t.widget, &event);
    };
}

QInputMethodEvent::Attribute selecting(int start, int length) { return {QInputMethodEvent::Selection, start, length}; }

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

// Each character typed with each set of modifiers, as a key the platform
// does not bind: format and private-use characters, characters outside the
// first plane (assigned or not in Qt's tables), an unassigned and a control character.
std::vector<Step> typingSteps()
{
    const char32_t characters[] = {U'\uE000', U'\uF8FF', U'\U000F0001', U'\U0001FAE8', U'\U0001FA77',
                                   U'\u200C', U'\u00AD', U'\U000E0001', U'\U0001F600', U'\u0378',
                                   U'\u007F', U'\u2028', U'x'};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier,
                                               Qt::ShiftModifier,
                                               Qt::ControlModifier,
                                               Qt::ControlModifier | Qt::ShiftModifier,
                                               Qt::AltModifier,
                                               Qt::ControlModifier | Qt::AltModifier,
                                               Qt::ControlModifier | Qt::KeypadModifier};
    std::vector<Step> steps;
    for (char32_t c : characters) {
        for (Qt::KeyboardModifiers m : modifiers)
            steps.push_back(keyTyping(QString::fromUcs4(&c, 1), m));
    }
    steps.push_back(keyTyping(QString(QChar(0xD800)), Qt::NoModifier)); // half a character
    return steps;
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
    // A word of 6,000 letters between two short ones: [4, 6004).
    const QString longWord = QStringLiteral("abc ") + QString(6000, QLatin1Char('x')) + QStringLiteral(" end");
    // A text document keeps a line separator inside its paragraph: the word
    // keys and a triple click go through it. "third" is [6, 11), the
    // separator 11, "fourth" [14, 20), the paragraph ends at 27.
    const QString separated =
        QStringLiteral("first\nthird") + QChar::LineSeparator + QStringLiteral("  fourth, fifth\nlast");
    const QString mixed = latinThenHebrew(2200);
    const int mark = int(mixed.indexOf(QStringLiteral("mark"), 1495));
    return {
        {"arrows and word moves",
         list,
         {key(SK::MoveToNextChar), key(SK::MoveToNextWord), key(SK::MoveToNextLine), key(SK::MoveToEndOfLine),
          key(SK::MoveToPreviousWord), key(SK::MoveToPreviousChar), key(SK::MoveToPreviousLine),
          key(SK::MoveToStartOfLine), key(SK::MoveToEndOfDocument), key(SK::MoveToStartOfDocument)}},
        {"up on the first line, down on the last",
         list,
         {key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToPreviousLine), key(SK::MoveToEndOfDocument),
          key(SK::MoveToPreviousChar), key(SK::MoveToNextLine)}},
        // The text's last line has no line end: End goes past its spaces, as on any line that is not wrapped.
        {"End on the last line goes past its trailing spaces",
         QStringLiteral("pear\nlast line  "),
         {key(SK::MoveToNextLine), key(SK::MoveToEndOfLine), key(SK::MoveToStartOfLine), key(SK::SelectEndOfLine),
          clickPast(12), typed(QStringLiteral("x"))}},
        {"End on a text of one line ending in a space",
         QStringLiteral("abc "),
         {key(SK::MoveToEndOfLine), key(SK::MoveToStartOfLine), clickPast(2), key(SK::MoveToStartOfLine),
          key(SK::SelectEndOfLine), typed(QStringLiteral("y"))}},
        {"End before a trailing no-break space",
         QStringLiteral("pear\nabc\u00A0"),
         {key(SK::MoveToNextLine), key(SK::MoveToEndOfLine), key(SK::MoveToStartOfLine), clickPast(7),
          typed(QStringLiteral("z"))},
         false,
         0,
         Deliberate::ExactText},
        {"End before a line separator and on the line after it",
         QStringLiteral("abc  \u2028def  "),
         {key(SK::MoveToEndOfLine), caretTo(7), key(SK::MoveToEndOfLine), caretTo(1), key(SK::SelectEndOfLine)},
         false,
         0,
         Deliberate::ExactText},
        {"End on the last screen line of a wrapped last line",
         words(60) + QLatin1Char(' '),
         {key(SK::MoveToEndOfDocument), key(SK::MoveToStartOfLine), key(SK::MoveToEndOfLine),
          key(SK::MoveToPreviousLine), key(SK::MoveToEndOfLine), key(SK::MoveToNextLine), key(SK::MoveToEndOfLine)}},
        {"down with a selection", list, {key(SK::SelectNextChar), key(SK::SelectNextChar), key(SK::MoveToNextLine)}},
        {"selecting with the keys",
         list,
         {key(SK::SelectNextWord), key(SK::SelectNextLine), key(SK::SelectEndOfLine), key(SK::SelectPreviousChar),
          key(SK::SelectAll), key(SK::MoveToNextChar)}},
        {"copy and paste",
         list,
         {key(SK::SelectNextWord), key(SK::Copy), key(SK::MoveToEndOfDocument), key(SK::Paste), key(SK::Undo),
          key(SK::Redo)}},
        {"cut and undo",
         list,
         {key(SK::MoveToNextLine), key(SK::SelectEndOfLine), key(SK::Cut), key(SK::Undo)},
         false,
         3,
         Deliberate::UndoRestoresSelection},
        {"typing lines, then undo line by line",
         QString(),
         {typed(QStringLiteral("apple\nbanana\ncherry\n")), key(SK::Undo), key(SK::Undo), key(SK::Undo),
          key(SK::Redo)}},
        {"backspace and delete runs",
         QStringLiteral("abcdef ghijkl"),
         {key(SK::MoveToEndOfLine), key(Qt::Key_Backspace), key(Qt::Key_Backspace), key(SK::MoveToStartOfLine),
          key(Qt::Key_Delete), key(Qt::Key_Delete), key(SK::Undo), key(SK::Undo)},
         false,
         6,
         Deliberate::UndoRestoresSelection},
        {"typing over a selection",
         list,
         {key(SK::SelectNextWord), typed(QStringLiteral("plum")), key(SK::Undo)},
         false,
         2,
         Deliberate::UndoRestoresSelection},
        {"a click, a double click, a click far off",
         list,
         {click(7), doubleClick(8), click(30), typed(QStringLiteral("x"))}},
        {"a double click on punctuation", list, {doubleClick(20), doubleClick(26), doubleClick(4)}},
        // A line of a line separator alone is no empty line: the word is looked for.
        {"a double click beside line separators",
         QStringLiteral("ab\u2028\u2028cd \u2028 ef\u2028"),
         {doubleClick(3), doubleClick(1), doubleClick(2), doubleClick(7), doubleClick(8), doubleClick(11),
          doubleClick(12)},
         false,
         0,
         Deliberate::ExactText},
        {"a word of thousands of letters: a double click and the word keys",
         longWord,
         {caretTo(3000), doubleClick(3000), caretTo(3000), key(SK::MoveToNextWord), key(SK::MoveToNextWord),
          caretTo(3000), key(SK::MoveToPreviousWord), caretTo(6004), key(SK::MoveToPreviousWord),
          key(SK::SelectNextWord)},
         false,
         -1,
         Deliberate::None,
         QSize(640, 520)},
        {"a word of thousands of letters: Ctrl+Delete",
         longWord,
         {caretTo(3000), key(SK::DeleteEndOfWord), key(SK::Undo)},
         false,
         2,
         Deliberate::UndoRestoresSelection,
         QSize(640, 520)},
        {"a word of thousands of letters: Ctrl+Backspace",
         longWord,
         {caretTo(3000), key(SK::DeleteStartOfWord), key(SK::Undo)},
         false,
         2,
         Deliberate::UndoRestoresSelection,
         QSize(640, 520)},
        {"the word keys go through a line separator",
         separated,
         {caretTo(8), key(SK::MoveToNextWord), key(SK::MoveToNextWord), key(SK::MoveToPreviousWord),
          key(SK::MoveToPreviousWord), caretTo(11), key(SK::MoveToNextWord), caretTo(12), key(SK::MoveToPreviousWord),
          caretTo(12), key(SK::SelectPreviousWord), caretTo(11), key(SK::SelectNextWord)},
         false,
         0,
         Deliberate::ExactText},
        {"Ctrl+Backspace after a line separator",
         separated,
         {caretTo(12), key(SK::DeleteStartOfWord)},
         false,
         0,
         Deliberate::ExactText},
        {"Ctrl+Backspace after the spaces after a line separator",
         separated,
         {caretTo(14), key(SK::DeleteStartOfWord)},
         false,
         0,
         Deliberate::ExactText},
        {"Ctrl+Delete before a line separator",
         separated,
         {caretTo(8), key(SK::DeleteEndOfWord)},
         false,
         0,
         Deliberate::ExactText},
        {"Ctrl+Delete at a line separator",
         separated,
         {caretTo(11), key(SK::DeleteEndOfWord)},
         false,
         0,
         Deliberate::ExactText},
        {"a triple click selects the line", list, {doubleClick(7), click(7), typed(QStringLiteral("x"))}},
        {"a triple click selects the paragraph a line separator is in",
         separated,
         {doubleClick(8), click(8), key(SK::Copy), doubleClick(16), click(16), doubleClick(2), click(2)},
         false,
         0,
         Deliberate::ExactText},
        {"a drag selects", list, {dragSelect(2, 12), key(SK::Copy)}},
        {"shift and click extends", list, {click(3), click(14, Qt::ShiftModifier)}},
        {"the wheel", lines(200), {wheel(-3), wheel(-1), wheel(2)}},
        {"page down and up",
         lines(200),
         {key(SK::MoveToNextPage), key(SK::MoveToNextPage), key(SK::MoveToPreviousPage)}},
        {"input method composing and committing",
         QStringLiteral("ab"),
         {key(SK::MoveToNextChar), composed(QStringLiteral("\u3042")), composed(QString(), QStringLiteral("\u4E9C")),
          key(SK::Undo)}},
        {"right to left",
         hebrew,
         {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Left, Qt::ShiftModifier),
          key(Qt::Key_Right, Qt::ShiftModifier), key(Qt::Key_Right)}},
        {"read only: keys scroll, nothing selects",
         lines(200),
         {key(SK::MoveToNextPage), key(Qt::Key_Down), key(SK::SelectNextLine), key(Qt::Key_Space)},
         true},
        {"read only: the mouse selects and copies", list, {doubleClick(8), key(SK::Copy)}, true},
        // Over 1,024 characters, shown whole in a larger pane: a click needs the place on screen.
        {"a long entry",
         QStringLiteral("first\n") + words(300) + QStringLiteral("\nlast"),
         {key(SK::MoveToNextLine), key(SK::MoveToEndOfLine), key(SK::MoveToNextLine), key(SK::MoveToStartOfBlock),
          key(SK::MoveToEndOfBlock), doubleClick(1030), click(1030), key(SK::Copy), typed(QStringLiteral("x")),
          key(SK::Undo)},
         false,
         9,
         Deliberate::UndoRestoresSelection,
         QSize(640, 520)},
        // The selection's end (the next line's start) comes into view.
        {"a triple click on a line of 6,000 characters",
         QStringLiteral("first\n") + words(1300) + QStringLiteral("\nlast"),
         {doubleClick(40), click(40), key(SK::MoveToPreviousLine), doubleClick(6300), click(6300),
          key(SK::MoveToStartOfDocument), doubleClick(2), click(2), key(Qt::Key_Down)}},
        {"read only: a triple click on a line of 6,000 characters",
         QStringLiteral("first\n") + words(1300),
         {doubleClick(40), click(40)},
         true},
        {"an Indic word before an emoji",
         QStringLiteral("\u0928\u092E\u0938\u094D\u0924\u0947\U0001F600 ok"),
         {key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToNextChar), key(SK::MoveToNextChar),
          key(Qt::Key_Delete), key(SK::MoveToPreviousChar), key(Qt::Key_Backspace), key(SK::Undo)},
         false,
         3,
         Deliberate::WholeCharacters},
        {"the wheel with shift turns pages", lines(200), {wheel(-1, Qt::ShiftModifier), wheel(1, Qt::ShiftModifier)}},
        // Every row of a long line in the direction of the line's first letter.
        {"a long line written left to right throughout",
         mixed,
         {click(mark + 2), key(Qt::Key_Right), key(Qt::Key_Right, Qt::ControlModifier),
          key(Qt::Key_Right, Qt::ControlModifier), key(Qt::Key_Left), key(Qt::Key_Left, Qt::ShiftModifier),
          key(SK::MoveToEndOfLine), key(SK::MoveToStartOfLine), key(Qt::Key_Down), key(Qt::Key_Up),
          clickPoint(QPoint(300, 250)), key(Qt::Key_Right), clickPoint(QPoint(120, 400)), key(Qt::Key_Left),
          click(mark + 2), key(Qt::Key_Left, Qt::ControlModifier), key(Qt::Key_Left, Qt::ControlModifier)},
         false,
         -1,
         Deliberate::None,
         QSize(640, 560)},
        // Adlam: a right-to-left script outside the first plane.
        {"a right-to-left line of two-unit letters",
         QString::fromUcs4(U"\U0001E900\U0001E901\U0001E902 \U0001E903\U0001E904\nabc"),
         {key(Qt::Key_Left), key(Qt::Key_Left), key(Qt::Key_Right), key(Qt::Key_Left, Qt::ShiftModifier),
          key(SK::MoveToEndOfLine), key(Qt::Key_Left, Qt::ControlModifier), key(SK::MoveToStartOfLine),
          key(Qt::Key_Down), key(Qt::Key_Up)}},
        {"copying a no-break space",
         QStringLiteral("10\u00A0kg\nflour"),
         {key(SK::SelectEndOfLine), key(SK::Copy), key(SK::MoveToEndOfDocument), key(SK::Paste)},
         false,
         0,
         Deliberate::ExactText},
        // An empty text on the clipboard changes nothing, the selection
        // included, and greys out the menu's Paste.
        {"an empty clipboard pastes nothing",
         list,
         {select(0, 4), clipboardHolds(""), key(SK::Paste), key(Qt::Key_Insert, Qt::ShiftModifier),
          menuChoice(QStringLiteral("&Paste")), clipboardHolds("fig"), menuChoice(QStringLiteral("&Paste")),
          select(0, 5), clipboardHolds(QByteArray()), key(SK::Paste), menuChoice(QStringLiteral("&Paste"))}},
        {"an empty primary selection pastes nothing",
         list,
         {select(0, 4), clipboardHolds("", QClipboard::Selection), click(8, Qt::NoModifier, Qt::MiddleButton),
          clipboardHolds("kiwi", QClipboard::Selection), click(2, Qt::NoModifier, Qt::MiddleButton)}},
        {"keys typing what Qt's text box types", QStringLiteral("ab"), typingSteps()},
        // The selection goes first, then the input method's replacement
        // counts from the caret; an end outside the text stays where it was.
        {"a commit replacing the character before the caret over a selection",
         QStringLiteral("abcdef"),
         {select(2, 4), inputMethod({}, QStringLiteral("X"), -1, 1), key(SK::Undo), key(SK::Redo)},
         false,
         2,
         Deliberate::UndoRestoresSelection},
        {"a commit replacing the character after the caret over a backwards selection",
         QStringLiteral("abcdef"),
         {select(4, 2), inputMethod({}, QStringLiteral("Y"), 0, 1)}},
        {"a commit replacing the character before the caret over a backwards selection",
         QStringLiteral("abcdef"),
         {select(4, 2), inputMethod({}, QStringLiteral("Y"), -1, 1)}},
        {"replacements apart from the selection and outside the text",
         QStringLiteral("abcdef\nghijkl"),
         {select(2, 4), inputMethod({}, QStringLiteral("Y"), 1, 1), select(7, 9),
          inputMethod({}, QStringLiteral("W"), -3, 1), inputMethod({}, QString(), -2, 1),
          inputMethod({}, QStringLiteral("V"), -30, 2), inputMethod({}, QStringLiteral("U"), 2, 30),
          inputMethod({}, QStringLiteral("T"), 1, -2)}},
        {"composing over a selection takes it away",
         QStringLiteral("abcdef"),
         {select(2, 4), inputMethod(QStringLiteral("\u3042"), {}), inputMethod({}, QStringLiteral("Z")), key(SK::Undo),
          key(SK::Undo)},
         false,
         4,
         Deliberate::UndoRestoresSelection},
        {"the input method moves the caret and selects",
         QStringLiteral("abcdef\nghij"),
         {select(8, 8), inputMethod({}, {}, 0, 0, {selecting(1, 2)}), inputMethod({}, QStringLiteral("Q")),
          inputMethod({}, {}, 0, 0, {selecting(3, 0)}), inputMethod({}, {}, 0, 0, {selecting(3, -2)}),
          inputMethod({}, {}, 0, 0, {selecting(30, 2)}), inputMethod({}, QStringLiteral("W"), 0, 0, {selecting(0, 0)}),
          inputMethod(QStringLiteral("pre"), {}, 0, 0, {selecting(2, 0)}), inputMethod({}, QStringLiteral("C"))}},
        // Each commit is a step of its own; typing right after one continues it.
        {"successive commits are undone one by one",
         QStringLiteral("ab"),
         {key(SK::MoveToEndOfDocument), inputMethod({}, QStringLiteral("X")), inputMethod({}, QStringLiteral("Y")),
          inputMethod({}, QStringLiteral("Z")), key(SK::Undo), key(SK::Undo), key(SK::Redo)}},
        {"a commit between typing",
         QStringLiteral("ab"),
         {key(SK::MoveToEndOfDocument), typed(QStringLiteral("cd")), inputMethod({}, QStringLiteral("X")),
          typed(QStringLiteral("ef")), key(SK::Undo), key(SK::Undo)}},
        {"a composition between typing",
         QStringLiteral("ab"),
         {key(SK::MoveToEndOfDocument), typed(QStringLiteral("c")), inputMethod(QStringLiteral("x"), {}),
          inputMethod(QStringLiteral("xy"), {}), inputMethod({}, QStringLiteral("XY")), typed(QStringLiteral("e")),
          key(SK::Undo), key(SK::Undo)}},
        {"a composition given up between typing",
         QStringLiteral("ab"),
         {key(SK::MoveToEndOfDocument), typed(QStringLiteral("g")), inputMethod(QStringLiteral("x"), {}),
          inputMethod({}, {}), typed(QStringLiteral("h")), key(SK::Undo)}},
        // Typing joins the step before only where no other text has gone in
        // since, not even one undone since.
        {"typing after an undo",
         QString(),
         {typed(QStringLiteral("ab\n")),
          key(SK::Undo),
          typed(QStringLiteral("c")),
          key(SK::Undo),
          key(SK::Undo),
          typed(QStringLiteral("ab")),
          key(SK::MoveToPreviousChar),
          typed(QStringLiteral("x")),
          key(SK::Undo),
          key(SK::MoveToEndOfLine),
          typed(QStringLiteral("c")),
          key(SK::Undo),
          key(SK::Undo),
          key(SK::Redo),
          key(SK::Redo),
          key(SK::Undo),
          key(SK::Undo),
          typed(QStringLiteral("d")),
          key(SK::Undo),
          key(SK::Redo),
          typed(QStringLiteral("e")),
          key(SK::Undo)}},
        {"typing after an undone commit",
         QStringLiteral("ab"),
         {key(SK::MoveToEndOfDocument), inputMethod({}, QStringLiteral("X")), inputMethod({}, QStringLiteral("Y")),
          key(SK::Undo), typed(QStringLiteral("c")), key(SK::Undo), key(SK::Undo)}},
        {"deleting after an undo",
         QStringLiteral("abcdef"),
         {key(SK::MoveToEndOfDocument), key(Qt::Key_Backspace), typed(QStringLiteral("\n")), key(SK::Undo),
          key(Qt::Key_Backspace), key(SK::Undo)}},
        {"successive replacing commits",
         QStringLiteral("abcdef"),
         {select(3, 3), inputMethod({}, QStringLiteral("P"), -1, 1), inputMethod({}, QStringLiteral("Q"), -1, 1),
          key(SK::Undo), key(SK::Undo), key(SK::Redo)}},
    };
}

struct Pair : orvanel::testing::SideBySide {
    explicit Pair(const Case& c)
        : SideBySide(c.text, c.size)
    {
        reference.setTabChangesFocus(true); // as the pane does (Deliberate::TabMovesFocus)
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
        const Target box{&pair.reference,
                         pair.reference.viewport(),
                         [&](int p) { return pointOf(pair.reference, p); },
                         [&](int anchor, int position) {
                             QTextCursor cursor = pair.reference.textCursor();
                             cursor.setPosition(anchor);
                             cursor.setPosition(position, QTextCursor::KeepAnchor);
                             pair.reference.setTextCursor(cursor);
                         },
                         [&] { return pair.reference.createStandardContextMenu(); },
                         [&](int p) {
                             QTextCursor cursor = pair.reference.textCursor();
                             cursor.setPosition(p);
                             pair.reference.setTextCursor(cursor);
                         }};
        const Target pane{&pair.pane,
                          pair.pane.viewport(),
                          [&](int p) { return pointOf(pair.pane, p); },
                          [&](int anchor, int position) { pair.pane.setSelection(anchor, position); },
                          [&] { return pair.pane.createStandardContextMenu(); },
                          [&](int p) {
                              pair.pane.setCursorPosition(p);
                              pair.pane.ensureCursorVisible();
                          }};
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
                        text->replace(QChar::Nbsp, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char('\n'));
            }
            if (c.deliberate == Deliberate::UndoRestoresSelection && int(i) >= c.deliberateFrom) {
                actual.position = reference.position;
                actual.anchor = reference.anchor;
                actual.selected = reference.selected;
                actual.primary = reference.primary;
                actual.menu = reference.menu; // Cut, Copy and Delete follow the selection
                // The view shows the caret put back; it matches the box's only
                // where that caret is on screen at the box's place too.
                actual.firstShown = reference.firstShown;
            }
            EXPECT_EQ(testing::PrintToString(actual), testing::PrintToString(expected));
        }
    }
}

// --- The wheel and the scroll bar ---------------------------------------------------------

namespace {

// One wheel event, as a mouse wheel (notches of 120 eighths of a degree)
// or a touchpad or a high-resolution wheel (a fraction of a notch at a
// time) sends it.
struct Turn {
    QPoint angle;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int times = 1;
    QPoint pixels = {};
    bool inverted = false;
    bool overScrollBar = false;
};

Turn overScrollBar(Turn t)
{
    t.overScrollBar = true;
    return t;
}

Turn down(int eighths, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QPoint(0, -eighths), modifiers, times};
}

Turn up(int eighths, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {QPoint(0, eighths), modifiers, times};
}

// What the user sees of the scrolling: the first character shown, the
// scroll bar's place, range and page, and whether the widget took the
// event (one it leaves goes on to the window around it).
struct Scrolled {
    int firstShown = 0;
    int value = 0;
    int maximum = 0;
    int pageStep = 0;
    bool taken = false;
};

std::ostream& operator<<(std::ostream& out, const Scrolled& s)
{
    return out << "first shown " << s.firstShown << " bar " << s.value << " of " << s.maximum << " page " << s.pageStep
               << (s.taken ? " taken" : " left");
}

bool turn(QAbstractScrollArea& area, const Turn& t)
{
    const QPointF at(10, 10);
    QWidget* under = t.overScrollBar ? static_cast<QWidget*>(area.verticalScrollBar()) : area.viewport();
    QWheelEvent event(at, under->mapToGlobal(at), t.pixels, t.angle, Qt::NoButton, t.modifiers, Qt::NoScrollPhase,
                      t.inverted);
    event.setAccepted(false);
    QApplication::sendEvent(under, &event);
    return event.isAccepted();
}

Scrolled scrolled(QPlainTextEdit& box, bool taken)
{
    const QScrollBar* bar = box.verticalScrollBar();
    return {box.cursorForPosition(QPoint(0, 1)).position(), bar->value(), bar->maximum(), bar->pageStep(), taken};
}

Scrolled scrolled(ListPane& pane, bool taken)
{
    const QScrollBar* bar = pane.verticalScrollBar();
    return {int(pane.positionAt(QPoint(0, 1))), bar->value(), bar->maximum(), bar->pageStep(), taken};
}

// Under X11 a window shows a while after it is asked to, and the reference
// lays out, so counts the lines of, only the entries it paints.
void waitUntilOnScreen(QWidget& widget)
{
    const QWindow* window = widget.window()->windowHandle();
    for (int i = 0; i < 1000 && window && !window->isExposed(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    QApplication::processEvents();
}

// The same scrolling in both, the scroll bars' counts aside where they
// count otherwise on purpose. Said once, at the first difference.
bool sameScrolling(orvanel::testing::SideBySide& pair, Deliberate deliberate, bool referenceTook, bool paneTook)
{
    const Scrolled expected = scrolled(pair.reference, referenceTook);
    Scrolled actual = scrolled(pair.pane, paneTook);
    if (deliberate == Deliberate::ScrollBarCountsEntries) {
        actual.value = expected.value;
        actual.maximum = expected.maximum;
    }
    EXPECT_EQ(testing::PrintToString(actual), testing::PrintToString(expected));
    return testing::PrintToString(actual) == testing::PrintToString(expected);
}

QString longEntries()
{
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries << QStringLiteral("entry %1 ").arg(i) + words(20 + i % 7 * 9);
    return entries.join(QLatin1Char('\n'));
}

struct WheelCase {
    const char* name;
    QString text;
    int caret; // placed first, the view scrolled to it
    std::vector<Turn> turns;
    QSize size{320, 200};
    Deliberate deliberate = Deliberate::None;
};

} // namespace

// Wheels and touchpads scroll as Qt's scroll bar does: the wheel scroll
// lines a notch, what is less than a line kept for the next event (and
// dropped when the direction changes or an end is reached), at most a page
// an event, and with Control or Shift part of a page for part of a notch.
TEST(ListPanePaired, theWheelScrollsAsQtsOwnTextBox)
{
    const QString list = lines(200);
    const int end = int(list.size());
    const int middle = int(list.indexOf(QStringLiteral("entry 100")));
    const std::vector<WheelCase> cases = {
        {"notches", list, 0, {down(120), down(120, 2), down(240), up(120), up(360), down(600)}},
        {"eighths of a notch", list, 0, {down(15, 8), down(15, 4), up(15, 3)}},
        {"fifteen small steps up", list, middle, {up(8, 15), up(8, 7), down(8, 15)}},
        {"steps of many sizes",
         list,
         0,
         {down(7, 20), down(23, 5), down(50, 3), down(1, 200), down(119), down(121), down(13, 9), up(41, 6)}},
        {"a change of direction drops what is left over",
         list,
         middle,
         {down(15, 4), up(15, 3), down(15, 2), up(30), down(30, 3), up(15), up(15, 7)}},
        {"Control turns a page a notch, a part of it for less",
         list,
         middle,
         {down(120, 1, Qt::ControlModifier), down(15, 1, Qt::ControlModifier), down(60, 1, Qt::ControlModifier),
          up(120, 1, Qt::ControlModifier), down(240, 1, Qt::ControlModifier), down(15, 3),
          down(120, 1, Qt::ControlModifier), down(15, 3), up(7, 1, Qt::ControlModifier)}},
        {"Shift as Control",
         list,
         middle,
         {down(120, 1, Qt::ShiftModifier), down(30, 1, Qt::ShiftModifier), up(240, 1, Qt::ShiftModifier),
          up(10, 2, Qt::ShiftModifier)}},
        {"at the top", list, 0, {up(15, 4), up(120), down(15, 8), up(15, 3), up(120, 2), up(15)}},
        {"at the end", list, end, {down(15, 10), down(120), up(15, 8), down(15, 30), down(120), up(40, 3)}},
        {"towards the end", list, end, {up(120), down(15, 7), down(240), down(15, 5), up(15, 2)}},
        {"sideways",
         list,
         middle,
         {{QPoint(-120, 0)},
          {QPoint(-30, 10)},
          {QPoint(10, -30)},
          {QPoint(-60, -60)},
          down(15, 4),
          {QPoint(40, 0)},
          down(15, 4)}},
        {"pixels and inverted events",
         list,
         middle,
         {{QPoint(0, -15), Qt::NoModifier, 8, QPoint(0, -40)},
          {QPoint(0, 30), Qt::NoModifier, 5, QPoint(), true},
          {QPoint(0, -120), Qt::NoModifier, 1, QPoint(0, -300), true}}},
        {"over the scroll bar",
         list,
         middle,
         {overScrollBar(down(15, 2)), down(15, 2), overScrollBar(down(15, 3)), down(15, 2), overScrollBar(up(120)),
          overScrollBar({QPoint(-30, 10)}), overScrollBar({QPoint(60, 0), Qt::NoModifier, 3}),
          overScrollBar(down(120, 1, Qt::ControlModifier)), overScrollBar(up(15, 1, Qt::ShiftModifier)),
          overScrollBar(down(600))}},
        {"over the scroll bar, wrapped entries",
         longEntries(),
         0,
         {overScrollBar(down(15, 9)), overScrollBar(down(120, 2)), down(40, 4), overScrollBar(up(120))},
         QSize(320, 200),
         Deliberate::ScrollBarCountsEntries},
        {"a smaller pane",
         list,
         middle,
         {down(120), down(15, 11), down(240, 1, Qt::ControlModifier), up(600)},
         QSize(320, 90)},
        {"a taller pane",
         list,
         middle,
         {down(120, 3), down(15, 11), down(240, 1, Qt::ControlModifier), up(1200)},
         QSize(320, 420)},
        {"a list shorter than the pane",
         lines(5),
         0,
         {down(120), down(15, 3), up(120), down(120, 1, Qt::ShiftModifier)}},
        {"taller lines at the end",
         list + QStringLiteral("\n\u6F22\u5B57 \U0001F600 \u0928\u092E\u0938\u094D\u0924\u0947").repeated(9),
         end,
         {up(120, 2), down(15, 9), down(120, 1, Qt::ControlModifier), up(15, 40)}},
        {"wrapped entries",
         longEntries(),
         0,
         {down(15, 8), down(120, 3), down(40, 10), down(120, 1, Qt::ControlModifier), up(15, 9), up(120, 2)},
         QSize(320, 200),
         Deliberate::ScrollBarCountsEntries},
        {"wrapped entries at the end",
         longEntries(),
         -1,
         {up(15, 8), up(120, 3), down(40, 10), up(120, 1, Qt::ControlModifier), down(120, 40)},
         QSize(320, 200),
         Deliberate::ScrollBarCountsEntries},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        orvanel::testing::SideBySide pair(c.text, c.size);
        pair.setCursor(c.caret < 0 ? c.text.size() : c.caret);
        QApplication::processEvents();
        for (QWidget* shown : {static_cast<QWidget*>(&pair.pane), static_cast<QWidget*>(&pair.reference)})
            waitUntilOnScreen(*shown);
        // From a first difference on, the rest of the case would only repeat it.
        bool agreed = sameScrolling(pair, c.deliberate, false, false);
        int event = 0;
        for (const Turn& t : c.turns) {
            for (int i = 0; i < t.times && agreed; ++i, ++event) {
                SCOPED_TRACE(testing::Message()
                             << "event " << event << " (" << t.angle.x() << ", " << t.angle.y() << ")");
                const bool referenceTook = turn(pair.reference, t);
                // Painted at once, as a screen is between turns: the
                // reference counts an entry it has not laid out yet (as it
                // does only when it shows it) as one line.
                pair.reference.viewport()->repaint();
                QApplication::processEvents();
                const bool paneTook = turn(pair.pane, t);
                QApplication::processEvents();
                agreed = sameScrolling(pair, c.deliberate, referenceTook, paneTook);
            }
        }
    }
}

// The scroll bar's arrows step a line, and a click beside its handle turns a
// page as the page keys turn it, as in a QPlainTextEdit.
TEST(ListPanePaired, theScrollBarStepsAndTurnsPagesAsQtsOwnTextBox)
{
    using Slider = QAbstractSlider;
    const std::vector<Slider::SliderAction> actions = {
        Slider::SliderPageStepAdd,   Slider::SliderPageStepAdd,   Slider::SliderSingleStepAdd,
        Slider::SliderPageStepAdd,   Slider::SliderSingleStepAdd, Slider::SliderPageStepSub,
        Slider::SliderSingleStepSub, Slider::SliderToMaximum,     Slider::SliderSingleStepSub,
        Slider::SliderPageStepSub,   Slider::SliderPageStepAdd,   Slider::SliderPageStepAdd,
        Slider::SliderToMinimum,     Slider::SliderSingleStepSub, Slider::SliderPageStepSub,
        Slider::SliderPageStepAdd,
    };
    struct Text {
        const char* name;
        QString text;
        Deliberate deliberate;
    };
    for (const Text& t : {Text{"a list", lines(200), Deliberate::None},
                          Text{"wrapped entries", longEntries(), Deliberate::ScrollBarCountsEntries}}) {
        for (int height : {90, 200, 201, 207, 420}) {
            SCOPED_TRACE(testing::Message() << t.name << ", " << height << " high");
            orvanel::testing::SideBySide pair(t.text, QSize(320, height));
            for (QWidget* shown : {static_cast<QWidget*>(&pair.pane), static_cast<QWidget*>(&pair.reference)})
                waitUntilOnScreen(*shown);
            bool agreed = sameScrolling(pair, t.deliberate, false, false);
            for (size_t i = 0; i < actions.size() && agreed; ++i) {
                SCOPED_TRACE(testing::Message() << "action " << i);
                pair.reference.verticalScrollBar()->triggerAction(actions[i]);
                pair.reference.viewport()->repaint(); // laid out as it shows (see waitUntilOnScreen)
                QApplication::processEvents();
                pair.pane.verticalScrollBar()->triggerAction(actions[i]);
                QApplication::processEvents();
                agreed = sameScrolling(pair, t.deliberate, false, false);
            }
        }
    }
}

namespace {

QString numberedWords(int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QStringLiteral("word%1 ").arg(i, 4, 10, QLatin1Char('0'));
    return text;
}

QString wordsOfManyLengths(int length)
{
    QRandomGenerator random(3);
    QString text;
    while (text.size() < length) {
        for (int i = int(random.bounded(1, 13)); i > 0; --i)
            text += QChar(u'a' + random.bounded(26));
        text += random.bounded(9) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    return text;
}

// Where the caret stops going down (up) a line at a time from the start (the
// end) until it stops moving: the start of each line on screen.
std::vector<int> downStops(QWidget* widget, const std::function<int()>& caret, int key)
{
    std::vector<int> stops{caret()};
    while (true) {
        sendKey(widget, key, Qt::NoModifier);
        if (caret() == stops.back())
            return stops;
        stops.push_back(caret());
    }
}

} // namespace

// A line of many thousand characters wraps as Qt's box wraps the whole line,
// however far into it: going down from its start, and up from its end, the
// caret stops at the start of the same lines on screen in both, before and
// after an edit far into the line. (A line is laid out in rows of about a
// thousand characters; each row shows from where the whole line's wrap puts
// a line on screen.) Deliberately, past its first 48 rows (some 20,000 to
// 40,000 characters) a line wraps as if each row's wrap started at the cut
// before it, where a line on screen may end short: finding where the whole
// line's wrap puts them would lay out all the line before, which in a line
// of millions of characters costs seconds.
TEST(ListPanePaired, aLongLineWrapsAsQtsBoxWrapsTheWholeLine)
{
    const struct {
        const char* what;
        QString text;
        int width;
    } cases[] = {
        {"6,000 characters of numbered words", numberedWords(670), 400},
        {"20,000 characters of numbered words", numberedWords(2230), 400},
        {"20,000 characters of numbered words, narrower", numberedWords(2230), 333},
        {"12,000 characters of words of many lengths", wordsOfManyLengths(12000), 400},
        {"a token of 3,000 letters among words",
         words(400) + QLatin1Char(' ') + QString(3000, u'x') + QLatin1Char(' ') + words(900), 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        orvanel::testing::SideBySide both(c.text, QSize(c.width, 300));
        auto compare = [&](const char* when) {
            SCOPED_TRACE(when);
            both.setCursor(0);
            const std::vector<int> box = downStops(
                &both.reference, [&] { return both.reference.textCursor().position(); }, Qt::Key_Down);
            const std::vector<int> pane = downStops(
                &both.pane, [&] { return int(both.pane.cursorPosition()); }, Qt::Key_Down);
            ASSERT_GT(box.size(), 100u);
            EXPECT_EQ(pane, box);
            const std::vector<int> boxUp = downStops(
                &both.reference, [&] { return both.reference.textCursor().position(); }, Qt::Key_Up);
            const std::vector<int> paneUp = downStops(
                &both.pane, [&] { return int(both.pane.cursorPosition()); }, Qt::Key_Up);
            EXPECT_EQ(paneUp, boxUp);
        };
        compare("as filled");
        for (QWidget* widget : {static_cast<QWidget*>(&both.pane), static_cast<QWidget*>(&both.reference)})
            widget->setFocus();
        both.setCursor(c.text.size() / 3 + 3);
        for (QWidget* widget : {static_cast<QWidget*>(&both.pane), static_cast<QWidget*>(&both.reference)}) {
            for (QChar letter : QStringLiteral("and a few more words "))
                sendKey(widget, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        }
        ASSERT_EQ(both.pane.text(), both.reference.toPlainText());
        compare("after typing far into the line");
    }
}
