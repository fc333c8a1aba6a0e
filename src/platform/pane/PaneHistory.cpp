#include "platform/pane/PaneHistory.h"

#include "platform/ListLines.h"

#include <algorithm>
#include <utility>

namespace orvanel::platform::pane {

namespace {

bool holdsLineEnd(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return endsShownLine(c.unicode()); });
}

bool isRemoval(const PaneEdit& edit)
{
    return (edit.kind == PaneEdit::Kind::DeleteBack || edit.kind == PaneEdit::Kind::DeleteForward)
           && edit.inserted.isEmpty();
}

// Whether the edit continues the step before it, as a text document joins
// them: typing right after what was typed or committed (a commit itself
// never continues a step) where no other text has gone in since; a removal right before or at the
// place where the removals before it took text, whether by Backspace or by
// Delete. A line end typed or removed is a step of its own (typing over a
// selection that held one is not).
bool standsAlone(const PaneEdit& edit)
{
    return holdsLineEnd(edit.inserted) || (isRemoval(edit) && holdsLineEnd(edit.removed));
}

bool continues(const PaneEdit& last, const PaneEdit& edit, quint64 textsIn)
{
    if (standsAlone(edit))
        return false;
    if (edit.kind == PaneEdit::Kind::Typing)
        return (last.kind == PaneEdit::Kind::Typing || last.kind == PaneEdit::Kind::Commit) && edit.removed.isEmpty()
               && edit.from == last.from + last.inserted.size() && !last.inserted.isEmpty() && last.lastIn == textsIn;
    if (isRemoval(edit) && isRemoval(last))
        return edit.from + edit.removed.size() == last.from || edit.from == last.from;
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
    // A step holding a line end takes nothing more; only the new edit is
    // looked at, never the whole step.
    const bool closes = edit.kind == PaneEdit::Kind::Other || standsAlone(edit);
    const bool putsIn = !edit.inserted.isEmpty();
    if (!undo_.empty() && undo_.back().open && continues(undo_.back(), edit, textsIn_)) {
        // The joined text is made first: the step changes only once nothing can fail.
        PaneEdit& last = undo_.back();
        if (edit.kind == PaneEdit::Kind::Typing) {
            last.inserted = last.inserted + edit.inserted;
        } else if (edit.from == last.from) {
            last.removed = last.removed + edit.removed; // Delete, on at the same place
        } else {
            last.removed = edit.removed + last.removed; // Backspace, on before it
            last.from = edit.from;
        }
        last.after = edit.after;
    } else {
        undo_.push_back(std::move(edit));
    }
    redo_.clear();
    undo_.back().open = !closes;
    if (putsIn)
        undo_.back().lastIn = ++textsIn_;
}

void PaneHistory::clear()
{
    undo_.clear();
    redo_.clear();
}

void PaneHistory::undone() noexcept
{
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
}

void PaneHistory::redone() noexcept
{
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
}

} // namespace orvanel::platform::pane
