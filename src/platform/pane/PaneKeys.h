// Which command a key gives a pane, as Qt's text edits bind keys on the
// platform in use, and which keys the pane takes before the window's
// shortcuts. A new editing key is a row here and its command in the
// controller.
#pragma once

class QKeyEvent;

namespace orvanel::platform::pane {

enum class PaneCommand {
    None, // not the pane's: the key goes on to the window
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    Move, // the caret (with Shift, the selection's end): see PaneMove
    DeleteBack,
    DeleteForward,
    DeleteWordBack,
    DeleteWordForward,
    DeleteToLineEnd,
    DeleteLine,
    NewLine, // Return, always a line feed: a line of the list
    Type,    // the key's text
    // A read-only pane has no caret for the keys to move: they scroll the view.
    ScrollPageDown,
    ScrollPageUp,
    ScrollToStart,
    ScrollToEnd,
    ScrollLineUp,
    ScrollLineDown,
    ScrollSideways, // taken, but the lines wrap, so nothing scrolls
};

// The order is the order keys are matched in; the first four swap on a
// right-to-left line.
enum class PaneMove {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfLine,
    EndOfLine,
    StartOfBlock,
    EndOfBlock,
    StartOfDocument,
    EndOfDocument,
};

struct PaneKey {
    PaneCommand command = PaneCommand::None;
    PaneMove move = PaneMove::NextCharacter;
    bool select = false; // Shift: the caret takes the selection's end along
};

PaneKey commandForKey(const QKeyEvent& event, bool readOnly);

// The keys every text editor uses, which the pane takes before the window's
// shortcuts, as Qt's own text edits choose them. Any other key the pane
// knows (Ctrl+U, Ctrl+K, Ctrl+D under X11) reaches the window's shortcut
// first, and the pane only when no shortcut wants it. A read-only pane
// takes none before the window.
bool takesBeforeShortcuts(const QKeyEvent& event, bool readOnly);

} // namespace orvanel::platform::pane
