#include "platform/pane/PaneHistory.h"

#include <algorithm>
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

namespace {

// Room for one more step, grown by doubling so that a long session does not
// move its steps at every edit.
void roomForOneMore(std::vector<PaneEdit>& steps)
{
    if (steps.size() == steps.capacity())
        steps.reserve(std::max<std::size_t>(16, 2 * steps.capacity()));
}

} // namespace

void PaneHistory::reserveStep()
{
    roomForOneMore(undo_);
    roomForOneMore(redo_);
}

void PaneHistory::record(PaneEdit edit)
{
    if (joinable_ && !undo_.empty() && continues(undo_.back(), edit)) {
        // The joined text is made first: the step changes only once nothing can fail.
        PaneEdit& last = undo_.back();
        switch (edit.kind) {
        case PaneEdit::Kind::Typing:
            last.inserted = last.inserted + edit.inserted;
            break;
        case PaneEdit::Kind::DeleteBack:
            last.removed = edit.removed + last.removed;
            last.from = edit.from;
            break;
        case PaneEdit::Kind::DeleteForward:
            last.removed = last.removed + edit.removed;
            break;
        case PaneEdit::Kind::Other:
            break;
        }
        last.after = edit.after;
    } else {
        undo_.push_back(std::move(edit));
    }
    redo_.clear();
    joinable_ = undo_.back().kind != PaneEdit::Kind::Other;
}

void PaneHistory::clear()
{
    undo_.clear();
    redo_.clear();
    joinable_ = false;
}

void PaneHistory::undone() noexcept
{
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    joinable_ = false;
}

void PaneHistory::redone() noexcept
{
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    joinable_ = false;
}

} // namespace orvanel::platform::pane
