#include "platform/pane/PaneHistory.h"

#include <utility>

namespace orvanel::platform::pane {

namespace {

// Whether the edit continues the step before it: typing right after what
// was typed, deleting back from where the last delete stopped, deleting
// forward at the same place.
bool continues(const PaneEdit& last, const PaneEdit& edit)
{
    if (last.kind != edit.kind)
        return false;
    switch (edit.kind) {
    case PaneEdit::Kind::Typing:
        return edit.removed.isEmpty() && edit.from == last.from + last.inserted.size();
    case PaneEdit::Kind::DeleteBack:
        return edit.inserted.isEmpty() && last.inserted.isEmpty() && edit.from + edit.removed.size() == last.from;
    case PaneEdit::Kind::DeleteForward:
        return edit.inserted.isEmpty() && last.inserted.isEmpty() && edit.from == last.from;
    case PaneEdit::Kind::Other:
        return false;
    }
    return false;
}

} // namespace

void PaneHistory::record(PaneEdit edit)
{
    redo_.clear();
    if (joinable_ && !undo_.empty() && continues(undo_.back(), edit)) {
        PaneEdit& last = undo_.back();
        switch (edit.kind) {
        case PaneEdit::Kind::Typing:
            last.inserted += edit.inserted;
            break;
        case PaneEdit::Kind::DeleteBack:
            last.from = edit.from;
            last.removed.prepend(edit.removed);
            break;
        case PaneEdit::Kind::DeleteForward:
            last.removed += edit.removed;
            break;
        case PaneEdit::Kind::Other:
            break;
        }
        last.after = edit.after;
    } else {
        undo_.push_back(std::move(edit));
    }
    joinable_ = undo_.back().kind != PaneEdit::Kind::Other;
}

void PaneHistory::clear()
{
    undo_.clear();
    redo_.clear();
    joinable_ = false;
}

void PaneHistory::undone()
{
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    joinable_ = false;
}

void PaneHistory::redone()
{
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    joinable_ = false;
}

} // namespace orvanel::platform::pane
