#include "platform/pane/PaneKeys.h"

#include "platform/pane/PaneController.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

namespace orvanel::platform::pane {

namespace {

// A key as the platform binds a standard key, or as a test says.
struct Keys {
    constexpr Keys(QKeySequence::StandardKey key)
        : standard(key)
    {
    }
    constexpr Keys(bool (*test)(const QKeyEvent&))
        : test(test)
    {
    }
    bool match(const QKeyEvent& event) const { return test ? test(event) : event.matches(standard); }

    QKeySequence::StandardKey standard = QKeySequence::UnknownKey;
    bool (*test)(const QKeyEvent&) = nullptr;
};

enum class Panes { Any, Editable, ReadOnly };

struct KeyCommand {
    Keys keys;
    Panes panes;
    void (*run)(PaneController& pane, const QKeyEvent& event);
    // Taken before the window's shortcuts, as Qt's own text edits take it.
    bool beforeShortcuts = false;
};

constexpr bool kBeforeShortcuts = true;

Qt::KeyboardModifiers modifiersOf(const QKeyEvent& event) { return event.modifiers() & ~Qt::KeypadModifier; }

// A key that types its text, by the rule of Qt's own text edits, its first
// UTF-16 unit deciding: a format character (ZWNJ, a direction mark) always,
// as some keyboards type it with Control+Shift; with Control or
// Control+Shift alone nothing else, those are commands (AltGr arrives as
// Control+Alt on Windows and with the group switch on X11, and Option types
// on macOS); otherwise a printable or private-use character, or any
// character outside the first plane, unassigned ones included. A tab is not
// typed: Tab moves the focus on.
bool typesText(const QKeyEvent& event)
{
    const QString text = event.text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse
           || (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

bool isBackspace(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Backspace && !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

bool isSpace(const QKeyEvent& event) { return event.key() == Qt::Key_Space; }

bool isHome(const QKeyEvent& event) { return event.key() == Qt::Key_Home && modifiersOf(event) == Qt::NoModifier; }

bool isEnd(const QKeyEvent& event) { return event.key() == Qt::Key_End && modifiersOf(event) == Qt::NoModifier; }

bool isUp(const QKeyEvent& event) { return event.key() == Qt::Key_Up; }

bool isDown(const QKeyEvent& event) { return event.key() == Qt::Key_Down; }

bool isLeftOrRight(const QKeyEvent& event) { return event.key() == Qt::Key_Left || event.key() == Qt::Key_Right; }

// The caret goes, or with Shift the selection's end.
template <PaneMove to, bool select>
void moveCaret(PaneController& pane, const QKeyEvent&)
{
    pane.move(to, select);
}

using P = PaneController;
using E = const QKeyEvent&;

// The first row whose keys match runs; a row marked kBeforeShortcuts is
// also offered the key before the window's shortcuts. A read-only pane has no caret for
// the keys to move: they scroll the view, as in a read-only QPlainTextEdit.
const KeyCommand kKeys[] = {
    {QKeySequence::SelectAll, Panes::Any, [](P& p, E) { p.selectAll(); }, kBeforeShortcuts},
    {QKeySequence::Copy, Panes::Any, [](P& p, E) { p.copy(); }, kBeforeShortcuts},

    {isSpace, Panes::ReadOnly, [](P& p, E e) { p.turnPage(!(modifiersOf(e) & Qt::ShiftModifier)); }},
    {QKeySequence::MoveToNextPage, Panes::ReadOnly, [](P& p, E) { p.turnPage(true); }},
    {QKeySequence::MoveToPreviousPage, Panes::ReadOnly, [](P& p, E) { p.turnPage(false); }},
    {isHome, Panes::ReadOnly, [](P& p, E) { p.scrollToTop(); }},
    {isEnd, Panes::ReadOnly, [](P& p, E) { p.scrollToEnd(); }},
    {isUp, Panes::ReadOnly, [](P& p, E) { p.scrollByLines(-1); }},
    {isDown, Panes::ReadOnly, [](P& p, E) { p.scrollByLines(1); }},
    // Taken as a scroll area takes them; the lines wrap, so nothing scrolls sideways.
    {isLeftOrRight, Panes::ReadOnly, [](P&, E) {}},

    {QKeySequence::Cut, Panes::Editable, [](P& p, E) { p.cut(); }, kBeforeShortcuts},
    {QKeySequence::Paste, Panes::Editable, [](P& p, E) { p.paste(); }, kBeforeShortcuts},
    {QKeySequence::Undo, Panes::Editable, [](P& p, E) { p.undo(); }, kBeforeShortcuts},
    {QKeySequence::Redo, Panes::Editable, [](P& p, E) { p.redo(); }, kBeforeShortcuts},

    // With Shift first: where a key is bound both ways, it selects.
    {QKeySequence::SelectNextChar, Panes::Editable, moveCaret<PaneMove::NextCharacter, true>},
    {QKeySequence::MoveToNextChar, Panes::Editable, moveCaret<PaneMove::NextCharacter, false>},
    {QKeySequence::SelectPreviousChar, Panes::Editable, moveCaret<PaneMove::PreviousCharacter, true>},
    {QKeySequence::MoveToPreviousChar, Panes::Editable, moveCaret<PaneMove::PreviousCharacter, false>},
    {QKeySequence::SelectNextWord, Panes::Editable, moveCaret<PaneMove::NextWord, true>, kBeforeShortcuts},
    {QKeySequence::MoveToNextWord, Panes::Editable, moveCaret<PaneMove::NextWord, false>, kBeforeShortcuts},
    {QKeySequence::SelectPreviousWord, Panes::Editable, moveCaret<PaneMove::PreviousWord, true>, kBeforeShortcuts},
    {QKeySequence::MoveToPreviousWord, Panes::Editable, moveCaret<PaneMove::PreviousWord, false>, kBeforeShortcuts},
    {QKeySequence::SelectNextLine, Panes::Editable, moveCaret<PaneMove::NextLine, true>},
    {QKeySequence::MoveToNextLine, Panes::Editable, moveCaret<PaneMove::NextLine, false>},
    {QKeySequence::SelectPreviousLine, Panes::Editable, moveCaret<PaneMove::PreviousLine, true>},
    {QKeySequence::MoveToPreviousLine, Panes::Editable, moveCaret<PaneMove::PreviousLine, false>},
    {QKeySequence::SelectNextPage, Panes::Editable, moveCaret<PaneMove::NextPage, true>},
    {QKeySequence::MoveToNextPage, Panes::Editable, moveCaret<PaneMove::NextPage, false>},
    {QKeySequence::SelectPreviousPage, Panes::Editable, moveCaret<PaneMove::PreviousPage, true>},
    {QKeySequence::MoveToPreviousPage, Panes::Editable, moveCaret<PaneMove::PreviousPage, false>},
    {QKeySequence::SelectStartOfLine, Panes::Editable, moveCaret<PaneMove::StartOfLine, true>, kBeforeShortcuts},
    {QKeySequence::MoveToStartOfLine, Panes::Editable, moveCaret<PaneMove::StartOfLine, false>},
    {QKeySequence::SelectEndOfLine, Panes::Editable, moveCaret<PaneMove::EndOfLine, true>, kBeforeShortcuts},
    {QKeySequence::MoveToEndOfLine, Panes::Editable, moveCaret<PaneMove::EndOfLine, false>},
    {QKeySequence::SelectStartOfBlock, Panes::Editable, moveCaret<PaneMove::StartOfBlock, true>, kBeforeShortcuts},
    {QKeySequence::MoveToStartOfBlock, Panes::Editable, moveCaret<PaneMove::StartOfBlock, false>},
    {QKeySequence::SelectEndOfBlock, Panes::Editable, moveCaret<PaneMove::EndOfBlock, true>, kBeforeShortcuts},
    {QKeySequence::MoveToEndOfBlock, Panes::Editable, moveCaret<PaneMove::EndOfBlock, false>},
    {QKeySequence::SelectStartOfDocument, Panes::Editable, moveCaret<PaneMove::StartOfDocument, true>,
     kBeforeShortcuts},
    {QKeySequence::MoveToStartOfDocument, Panes::Editable, moveCaret<PaneMove::StartOfDocument, false>,
     kBeforeShortcuts},
    {QKeySequence::SelectEndOfDocument, Panes::Editable, moveCaret<PaneMove::EndOfDocument, true>, kBeforeShortcuts},
    {QKeySequence::MoveToEndOfDocument, Panes::Editable, moveCaret<PaneMove::EndOfDocument, false>, kBeforeShortcuts},

    {isBackspace, Panes::Editable, [](P& p, E) { p.deleteBackward(); }},
    {QKeySequence::Delete, Panes::Editable, [](P& p, E) { p.deleteForward(); }},
    {QKeySequence::DeleteStartOfWord, Panes::Editable, [](P& p, E) { p.deleteWordBackward(); }},
    {QKeySequence::DeleteEndOfWord, Panes::Editable, [](P& p, E) { p.deleteWordForward(); }},
    {QKeySequence::DeleteEndOfLine, Panes::Editable, [](P& p, E) { p.deleteToLineEnd(); }},
    {QKeySequence::DeleteCompleteLine, Panes::Editable, [](P& p, E) { p.deleteLine(); }},
    // Return always types a line feed: a line of the list.
    {QKeySequence::InsertParagraphSeparator, Panes::Editable, [](P& p, E) { p.type(QStringLiteral("\n")); }},
    {QKeySequence::InsertLineSeparator, Panes::Editable, [](P& p, E) { p.type(QStringLiteral("\n")); }},
    {typesText, Panes::Editable, [](P& p, E e) { p.type(e.text()); }},
};

} // namespace

bool runKey(PaneController& pane, const QKeyEvent& event)
{
    const Panes excluded = pane.isReadOnly() ? Panes::Editable : Panes::ReadOnly;
    for (const KeyCommand& command : kKeys) {
        if (command.panes != excluded && command.keys.match(event)) {
            command.run(pane, event);
            return true;
        }
    }
    return false;
}

bool takesBeforeShortcuts(const QKeyEvent& event, bool readOnly)
{
    if (readOnly)
        return false;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier) {
        if (event.key() < Qt::Key_Escape)
            return true;
        switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false; // Tab moves the focus
        }
    }
    return std::any_of(std::begin(kKeys), std::end(kKeys), [&event](const KeyCommand& command) {
        return command.beforeShortcuts && command.keys.match(event);
    });
}

} // namespace orvanel::platform::pane
