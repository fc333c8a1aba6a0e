// The keys of a list pane: which of the controller's commands each key runs,
// as Qt's text edits bind keys on the platform in use, and which keys the
// pane takes before the window's shortcuts. A new editing key is a row in
// the table in PaneKeys.cpp: the key, the panes that take it, the command,
// and whether it comes before the window's shortcuts.
#pragma once

class QKeyEvent;

namespace orvanel::platform::pane {

class PaneController;

// Runs what the key asks of the pane. False when the key is not the pane's:
// it goes on to the window, and the view does not move (Ctrl+Up, Ctrl+Down).
bool runKey(PaneController& pane, const QKeyEvent& event);

// The keys every text editor uses, which the pane takes before the window's
// shortcuts, as Qt's own text edits choose them. Any other key the pane
// knows (Ctrl+U, Ctrl+K, Ctrl+D under X11) reaches the window's shortcut
// first, and the pane only when no shortcut wants it. A read-only pane
// takes none before the window.
bool takesBeforeShortcuts(const QKeyEvent& event, bool readOnly);

} // namespace orvanel::platform::pane
