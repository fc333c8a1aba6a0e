#include "platform/pane/PaneKeys.h"

#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>
#include <iterator>

namespace orvanel::platform::pane {

namespace {

struct MoveKeys {
    QKeySequence::StandardKey move;
    QKeySequence::StandardKey select;
    PaneMove to;
};

constexpr MoveKeys kMoves[] = {
    {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar, PaneMove::NextCharacter},
    {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar, PaneMove::PreviousCharacter},
    {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord, PaneMove::NextWord},
    {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord, PaneMove::PreviousWord},
    {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine, PaneMove::NextLine},
    {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine, PaneMove::PreviousLine},
    {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, PaneMove::NextPage},
    {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage, PaneMove::PreviousPage},
    {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine, PaneMove::StartOfLine},
    {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine, PaneMove::EndOfLine},
    {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock, PaneMove::StartOfBlock},
    {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock, PaneMove::EndOfBlock},
    {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument, PaneMove::StartOfDocument},
    {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, PaneMove::EndOfDocument},
};

// Text a key types: printable, a character outside the first plane included.
bool isTyped(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char32_t c = text.toUcs4().value(0);
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format;
}

// A key that types its text. Control and Control+Shift are commands; every
// other modifier can type: AltGr arrives as Control+Alt on Windows and with
// the group switch on X11, and Option types characters on macOS.
bool typesText(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return isTyped(event.text());
}

PaneCommand scrollCommand(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Space)
        return modifiers & Qt::ShiftModifier ? PaneCommand::ScrollPageUp : PaneCommand::ScrollPageDown;
    if (event.matches(QKeySequence::MoveToNextPage))
        return PaneCommand::ScrollPageDown;
    if (event.matches(QKeySequence::MoveToPreviousPage))
        return PaneCommand::ScrollPageUp;
    if (event.key() == Qt::Key_Home && modifiers == Qt::NoModifier)
        return PaneCommand::ScrollToStart;
    if (event.key() == Qt::Key_End && modifiers == Qt::NoModifier)
        return PaneCommand::ScrollToEnd;
    if (event.key() == Qt::Key_Up)
        return PaneCommand::ScrollLineUp;
    if (event.key() == Qt::Key_Down)
        return PaneCommand::ScrollLineDown;
    if (event.key() == Qt::Key_Left || event.key() == Qt::Key_Right)
        return PaneCommand::ScrollSideways;
    return PaneCommand::None;
}

} // namespace

PaneKey commandForKey(const QKeyEvent& event, bool readOnly)
{
    if (event.matches(QKeySequence::SelectAll))
        return {PaneCommand::SelectAll};
    if (event.matches(QKeySequence::Copy))
        return {PaneCommand::Copy};
    if (readOnly)
        return {scrollCommand(event)};
    if (event.matches(QKeySequence::Cut))
        return {PaneCommand::Cut};
    if (event.matches(QKeySequence::Paste))
        return {PaneCommand::Paste};
    if (event.matches(QKeySequence::Undo))
        return {PaneCommand::Undo};
    if (event.matches(QKeySequence::Redo))
        return {PaneCommand::Redo};
    for (const MoveKeys& keys : kMoves) {
        const bool select = event.matches(keys.select);
        if (select || event.matches(keys.move))
            return {PaneCommand::Move, keys.to, select};
    }
    if (event.key() == Qt::Key_Backspace && !(event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        return {PaneCommand::DeleteBack};
    if (event.matches(QKeySequence::Delete))
        return {PaneCommand::DeleteForward};
    if (event.matches(QKeySequence::DeleteStartOfWord))
        return {PaneCommand::DeleteWordBack};
    if (event.matches(QKeySequence::DeleteEndOfWord))
        return {PaneCommand::DeleteWordForward};
    if (event.matches(QKeySequence::DeleteEndOfLine))
        return {PaneCommand::DeleteToLineEnd};
    if (event.matches(QKeySequence::DeleteCompleteLine))
        return {PaneCommand::DeleteLine};
    if (event.matches(QKeySequence::InsertParagraphSeparator) || event.matches(QKeySequence::InsertLineSeparator))
        return {PaneCommand::NewLine};
    if (typesText(event))
        return {PaneCommand::Type};
    return {};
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
    static const QKeySequence::StandardKey common[] = {
        QKeySequence::Copy,
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Redo,
        QKeySequence::Undo,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
    };
    return std::any_of(std::begin(common), std::end(common),
                       [&event](QKeySequence::StandardKey key) { return event.matches(key); });
}

} // namespace orvanel::platform::pane
