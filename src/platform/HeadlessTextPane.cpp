// The in-memory styled pane.
#include "platform/HeadlessTextPane.h"

#include <algorithm>

namespace orvanel::platform {

// Restores the state the fields start with: one paragraph starting at 0, no runs and an empty
// selection.
void HeadlessTextPane::clear()
{
    text_.clear();
    hasLineSeparators_ = false;
    runs_.clear();
    alignments_ = {PaneAlignment::Default};
    paragraphStarts_ = {0};
    selectionStart_ = selectionLength_ = 0;
}

void HeadlessTextPane::appendText(const QString& text)
{
    if (text.isEmpty())
        return;
    const qsizetype base = text_.size();
    // Each reported paragraph end starts a new paragraph one position after it, with a default
    // alignment; paragraphStarts_ stays sorted for paragraphAt().
    if (appendPlainText(text_, text, [this](qsizetype end) {
            paragraphStarts_.append(end + 1);
            alignments_.append(PaneAlignment::Default);
        }))
        hasLineSeparators_ = true;
    // New text takes the style at the end of the pane.
    if (runs_.isEmpty())
        runs_.append({base, text.size(), CharacterStyle{}});
    else
        runs_.last().length += text.size();
}

QString HeadlessTextPane::plainText() const { return plainTextOf(text_, hasLineSeparators_); }

void HeadlessTextPane::setSelection(qsizetype start, qsizetype length)
{
    // The selection is clamped into the text: with 10 characters, setSelection(8, 5) selects 8 to
    // 10.
    start = std::clamp<qsizetype>(start, 0, text_.size());
    length = std::clamp<qsizetype>(length, 0, text_.size() - start);
    selectionStart_ = start;
    selectionLength_ = length;
}

void HeadlessTextPane::setSelectionStyle(const CharacterStyle& style)
{
    const qsizetype start = selectionStart_;
    const qsizetype end = selectionStart_ + selectionLength_;
    if (end <= start)
        return;
    // The sink styles what it has just appended: the tail of the last run.
    StyleRun& last = runs_.last();
    // This is the common case, where the selection ends exactly at the end of the last run, so
    // only the last run is touched.
    if (start >= last.start && end == last.start + last.length) {
        if (last.style == style)
            return;
        // When the whole last run is restyled, it folds into the run before it if that run now has
        // the same style.
        if (start == last.start) {
            last.style = style;
            if (runs_.size() > 1 && runs_[runs_.size() - 2].style == style) {
                runs_[runs_.size() - 2].length += last.length;
                runs_.removeLast();
            }
            return;
        }
        // Otherwise the last run is split: {0, 10, A} with 6 to 10 styled B becomes {0, 6, A} and
        // {6, 4, B}.
        last.length = start - last.start;
        runs_.append({start, end - start, style});
        return;
    }
    // Anywhere else: split the runs the selection touches.
    QList<StyleRun> result;
    result.reserve(runs_.size() + 2);
    // Every run the selection overlaps is cut into the part before it, the selection and the part
    // after it. The selection run is added only once, by the first run it touches.
    for (const StyleRun& run : runs_) {
        const qsizetype runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) {
            result.append(run);
            continue;
        }
        if (run.start < start)
            result.append({run.start, start - run.start, run.style});
        if (result.isEmpty() || result.last().start + result.last().length <= start)
            result.append({start, end - start, style});
        if (runEnd > end)
            result.append({end, runEnd - end, run.style});
    }
    // Neighbouring runs of equal style are merged, keeping the runs_ invariant that styleRuns()
    // promises.
    runs_.clear();
    for (const StyleRun& run : result) {
        if (!runs_.isEmpty() && runs_.last().style == run.style)
            runs_.last().length += run.length;
        else
            runs_.append(run);
    }
}

void HeadlessTextPane::setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment)
{
    if (paragraph >= 0 && paragraph < alignments_.size())
        alignments_[paragraph] = alignment;
}

PaneAlignment HeadlessTextPane::paragraphAlignment(qsizetype paragraph) const
{
    if (paragraph >= 0 && paragraph < alignments_.size())
        return alignments_[paragraph];
    return PaneAlignment::Default;
}

QList<HeadlessTextPane::StyleRun> HeadlessTextPane::styleRuns() const { return runs_; }

qsizetype HeadlessTextPane::paragraphAt(qsizetype position) const
{
    // The first start after the position, minus one, is the paragraph that holds it: with starts
    // {0, 2}, position 2 gives 1 and position 1 gives 0.
    auto it = std::upper_bound(paragraphStarts_.begin(), paragraphStarts_.end(), position);
    return qsizetype(it - paragraphStarts_.begin()) - 1;
}

CharacterStyle HeadlessTextPane::styleAt(qsizetype position) const
{
    auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                               [](qsizetype p, const StyleRun& run) { return p < run.start; });
    // With no run starting at or before the position, the default style is returned.
    if (it == runs_.begin())
        return {};
    --it;
    return it->style;
}

} // namespace orvanel::platform
