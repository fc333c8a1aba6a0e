// The undo and redo steps of a pane. Each step is an exact replacement of
// text (what was there and what came), so undoing brings back the very
// characters, line ends included, whatever the edit was.
#pragma once

#include "platform/pane/Selection.h"

#include <QString>

#include <vector>

namespace orvanel::platform::pane {

struct PaneEdit {
    // What kind of edit, for joining a run of typing or deleting into one
    // step. An input method's commit starts a step of its own, which typing
    // right after it continues, as in a text document.
    enum class Kind { Other, Typing, Commit, DeleteBack, DeleteForward };

    Kind kind = Kind::Other;
    qsizetype from = 0;
    QString removed;
    QString inserted;
    Selection before;
    Selection after;
    // The count of texts put in (PaneHistory::textsIn_) when the step last took text in.
    quint64 lastIn = 0;
    // Whether the next edit may join this step (when it is the last one).
    bool open = false;
};

class PaneHistory {
public:
    // Makes room for one more step on either stack, so that undone, redone
    // and a record that adds a step cannot fail for want of memory once the
    // text has changed. Call before changing the text.
    void reserveStep();
    // Records an edit just made. As in a text document, an edit joins the
    // last step by where it is, wherever the caret went between: typing
    // right after what the step typed where no other text has gone in since
    // (not even one undone since), deleting back or forward from where the
    // step deleted. A line end typed or deleted is a step of its own. If it fails
    // (out of memory), the history is as it was.
    void record(PaneEdit edit);
    // The next edit starts a step of its own.
    void closeStep()
    {
        if (!undo_.empty())
            undo_.back().open = false;
    }
    void clear();

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The step to undo (or redo); the caller calls reserveStep, applies the
    // step, then calls undone (redone), which cannot fail.
    const PaneEdit& nextUndo() const { return undo_.back(); }
    const PaneEdit& nextRedo() const { return redo_.back(); }
    void undone() noexcept;
    void redone() noexcept;

private:
    std::vector<PaneEdit> undo_;
    std::vector<PaneEdit> redo_;
    // Texts put in by edits, not by undo or redo: a text document's undo
    // joins typing only to the last text that went in.
    quint64 textsIn_ = 0;
};

} // namespace orvanel::platform::pane
