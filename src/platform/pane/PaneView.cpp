/*
 * Keeps the pane's top place, a row and one of its wrapped lines, and derives from it what the
 * viewport needs: where rows and lines land, what position a point stands for, and what the scroll
 * bar shows. Line heights come from the layouts and the viewport height from the height_ callback,
 * read afresh each time. The last screenful's top and line count are cached in lastTop_ and
 * lastPageLines_; keepTopInside and forgetLastScreenful clear that cache, so scrolling after a
 * relayout without them works from stale values. Scrolling goes through scrollToLine, which clamps
 * to the last screenful and tells scrolled_.
 */
#include "platform/pane/PaneView.h"

#include "platform/pane/PaneNavigation.h"

#include <QTextLine>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace orvanel::platform::pane {

PaneView::PaneView(const PaneBuffer& buffer, PaneLayouts& layouts, const PaneNavigation& navigation)
    : buffer_(buffer)
    , layouts_(layouts)
    , navigation_(navigation)
{
}

void PaneView::setViewportWidth(int width)
{
    // Rows wrap at the viewport less a margin on each side: 400 px gives rows 392 px wide.
    layouts_.setWidth(width - 2 * kMargin);
    keepTopInside();
}

void PaneView::keepTopInside()
{
    // Cleared first so that lastTop below reckons with the new layouts.
    lastTop_.reset();
    top_.line = std::min(top_.line, layouts_.lineCount(top_.row) - 1);
    const LinePlace last = lastTop();
    if (top_ > last)
        top_ = last;
    // Told even when the top did not move, as the scroll maximum may have changed.
    rangeChanged_();
}

LinePlace PaneView::lastTop() const
{
    if (lastTop_)
        return *lastTop_;
    // The last screenful: as many lines from the end as a page holds.
    const qreal room = pageRoom();
    const qsizetype lastRow = buffer_.rowCount() - 1;
    LinePlace top{lastRow, layouts_.lineCount(lastRow) - 1};
    // The text's last line always counts, even one taller than a page. With pageRoom 91 and 20 px
    // lines, 20, 40, 60 and 80 fit and 100 does not: the last screenful is 4 lines.
    qreal used = layouts_.lineHeight(top);
    int lines = 1;
    // lines grows only after a line is taken, as break skips the increment.
    for (LinePlace before = top; layouts_.previous(before); ++lines) {
        used += layouts_.lineHeight(before);
        if (used > room)
            break;
        top = before;
    }
    lastTop_ = top;
    lastPageLines_ = lines;
    return top;
}

int PaneView::scrollValue(LinePlace top) const
{
    const LinePlace last = lastTop();
    // Each row before the last screenful's row is one value however many lines it wraps into; from
    // that row on, each line is one. With lastTop {50, 3}, top {10, 5} gives 10, {50, 2} gives 52,
    // and the maximum is 53.
    const qsizetype value = top.row < last.row ? top.row : last.row + std::min(top.line, last.line);
    return int(std::min<qsizetype>(value, INT_MAX));
}

void PaneView::scrollToValue(int value)
{
    if (value == scrollValue(top_))
        return;
    const LinePlace last = lastTop();
    top_ = value < last.row ? LinePlace{value, 0}
                            : LinePlace{last.row, int(std::min<qsizetype>(value - last.row, last.line))};
}

int PaneView::pageLines() const
{
    // Called for the cache it fills, so lastPageLines_ matches the current layouts.
    lastTop();
    return lastPageLines_;
}

bool PaneView::scrollByWheel(int angle, bool pages, int linesANotch)
{
    const int page = pageLines();
    // With pages, half a notch on a 10-line page is 5 lines.
    const qreal notches = qreal(angle) / 120;
    int lines = 0; // upwards, as the angle counts
    if (pages) {
        lines = std::clamp(int(notches * page), -page, page);
        wheelLines_ = 0;
    } else {
        // A quotient below zero means the turn changed direction, so what was kept from the other
        // way is dropped.
        if (wheelLines_ != 0 && notches / wheelLines_ < 0)
            wheelLines_ = 0; // turned back
        wheelLines_ += linesANotch * notches;
        // Only whole lines scroll and the fraction stays: 3 lines a notch and 60 degrees give 1.5,
        // scrolling 1 and keeping 0.5. The whole part is taken off unclamped, so lines beyond a
        // page are dropped.
        lines = std::clamp(int(wheelLines_), -page, page);
        wheelLines_ -= int(wheelLines_);
        if (lines == 0) {
            // Less than a line: kept while there is somewhere to go.
            if ((wheelLines_ > 0 && top_ > LinePlace{}) || (wheelLines_ < 0 && top_ < lastTop()))
                return true;
            wheelLines_ = 0;
            return false;
        }
    }
    const LinePlace before = top_;
    // Positive lines go up, while scrollByLines counts downwards.
    scrollByLines(-lines);
    if (top_ != before)
        return true;
    wheelLines_ = 0;
    return false;
}

void PaneView::scrollToLine(LinePlace top)
{
    // scrolled_ is told even when the top stays the same.
    top_ = std::min(top, lastTop());
    scrolled_();
}

void PaneView::scrollByLines(int lines)
{
    LinePlace top = top_;
    for (int i = 0; i < std::abs(lines); ++i) {
        // Stops at the text's first or last line, so a larger count scrolls only as far as there
        // is text.
        if (!(lines > 0 ? layouts_.next(top) : layouts_.previous(top)))
            break;
    }
    scrollToLine(top);
}

bool PaneView::turnPage(bool down)
{
    const qreal margin = topMargin();
    const qreal height = height_();
    LinePlace line = top_;
    qreal used = 0;
    if (down) {
        // Lines are taken while they fit whole below the margin: height 100 at the very top
        // (margin 4) with 20 px lines takes four, and the fifth, ending at 104, comes to the top.
        while (used + layouts_.lineHeight(line) <= height - margin) {
            LinePlace next = line;
            if (!layouts_.next(next)) {
                // The last page: the view goes as far down as it goes.
                scrollToLine(lastTop());
                return false;
            }
            used += layouts_.lineHeight(line);
            line = next;
        }
        scrollToLine(line);
        return true;
    }
    if (top_ == LinePlace{})
        return false;
    // Offsets above the current top are negative; the page above reaches up to margin minus
    // height.
    const qreal pageTop = margin - height;
    // With height 100, no margin and 20 px lines the walk goes six lines back to used -120; being
    // past the page it steps one forward, leaving five lines, 100 px, above the old top.
    while (used >= pageTop) {
        LinePlace before = line;
        if (!layouts_.previous(before))
            break;
        line = before;
        used -= layouts_.lineHeight(line);
    }
    // Where the loop stopped at the text's start, used is still inside the page and no step
    // forward is taken.
    if (used < pageTop && line < top_)
        layouts_.next(line);
    scrollToLine(line);
    return true;
}

qreal PaneView::lineOffset(LinePlace from, LinePlace to) const
{
    qreal y = 0;
    // from is counted and to is not; a to at or before from gives 0.
    for (LinePlace place = from; place < to;) {
        y += layouts_.lineHeight(place);
        if (!layouts_.next(place))
            break;
    }
    return y;
}

qreal PaneView::yOf(LinePlace place) const
{
    // Lines above the top get negative ys, measured back from it.
    return place < top_ ? -lineOffset(place, top_) + topMargin() : lineOffset(top_, place) + topMargin();
}

void PaneView::ensureVisible(LinePlace caret)
{
    if (caret < top_) {
        scrollToLine(caret);
        return;
    }
    const qreal height = height_();
    qreal used = topMargin();
    // Adding stops once past the bottom, so a caret far below costs no more than a screenful of
    // lines.
    for (LinePlace place = top_; place < caret;) {
        used += layouts_.lineHeight(place);
        if (used > height || !layouts_.next(place))
            break;
    }
    // A line ending just at the bottom edge counts as below it, as in a QPlainTextEdit.
    if (used + layouts_.lineHeight(caret) < height)
        return;
    // Below the view: the caret's line becomes the last one shown whole.
    // A QPlainTextEdit counts the margin above the text for any line of the
    // first entry that would come to the top, not only for its first line,
    // so within a first entry taller than the view it goes a line further.
    LinePlace top = caret;
    // Filling up from the caret: height 100 and 20 px lines take four lines above it, five in all,
    // as a sixth would reach 120.
    qreal filled = layouts_.lineHeight(caret);
    for (LinePlace before = caret; layouts_.previous(before);) {
        filled += layouts_.lineHeight(before);
        if (filled + (buffer_.firstRowOfLine(before.row) == 0 ? kMargin : 0) > height)
            break;
        top = before;
    }
    scrollToLine(top);
}

std::vector<PaneView::VisibleRow> PaneView::visibleRows() const
{
    std::vector<VisibleRow> rows;
    const qreal height = height_();
    // The top line may lie inside its row, so that row starts above the viewport by the line's
    // offset in it.
    qreal y = topMargin() - layouts_.lineTop(top_);
    // The top row always, even in a pane too small to show it.
    for (qsizetype row = top_.row; row < buffer_.rowCount() && (rows.empty() || y < height); ++row) {
        rows.push_back({row, y});
        y += layouts_.rowHeight(row);
    }
    return rows;
}

std::optional<qreal> PaneView::rowTop(qsizetype row) const
{
    for (const VisibleRow& visible : visibleRows()) {
        if (visible.row == row)
            return visible.top;
    }
    return std::nullopt;
}

std::pair<qsizetype, qsizetype> PaneView::visibleRange() const
{
    const std::vector<VisibleRow> rows = visibleRows();
    const QTextLayout& first = layouts_.layout(top_.row);
    // The first position is the start of the top line, not of its row.
    const qsizetype from = layouts_.start(top_.row) + first.lineAt(top_.line).textStart();
    const VisibleRow& lastRow = rows.back();
    const QTextLayout& last = layouts_.layout(lastRow.row);
    QTextLine shown = last.lineAt(0);
    // A line counts as shown while its top is above the bottom edge, even if cut off there.
    for (int i = 0; i < last.lineCount(); ++i) {
        if (lastRow.top + last.lineAt(i).y() >= height_())
            break;
        shown = last.lineAt(i);
    }
    const qsizetype to = layouts_.start(lastRow.row) + shown.textStart() + shown.textLength();
    return {from, std::min(to, layouts_.end(lastRow.row))};
}

qsizetype PaneView::positionAt(const QPoint& point) const
{
    const std::vector<VisibleRow> rows = visibleRows();
    // A point above every row's top falls to the first visible row.
    const VisibleRow* hit = &rows.front();
    for (const VisibleRow& row : rows) {
        if (row.top > point.y())
            break;
        hit = &row;
    }
    const QTextLayout& laid = layouts_.layout(hit->row);
    QTextLine line = laid.lineAt(0);
    for (int i = 0; i < laid.lineCount(); ++i) {
        if (hit->top + laid.lineAt(i).y() > point.y())
            break;
        line = laid.lineAt(i);
    }
    // Above the first line and below the last, as a text edit takes them:
    // the start and the end of the text.
    if (top_ == LinePlace{} && point.y() < hit->top + line.y())
        return 0;
    if (hit->row + 1 == buffer_.rowCount() && line.lineNumber() + 1 == laid.lineCount()
        && point.y() >= hit->top + line.y() + line.height())
        return buffer_.size();
    const qsizetype start = layouts_.start(hit->row);
    // The margin is taken off, as the layout's x starts at the text.
    const qsizetype at = start + line.xToCursor(point.x() - kMargin);
    return buffer_.caretPosition(std::min(at, layouts_.end(hit->row)));
}

QRect PaneView::caretRect(qsizetype position, int compositionOffset, int width) const
{
    const LinePlace place = layouts_.placeOf(position);
    const std::optional<qreal> top = rowTop(place.row);
    if (!top)
        return QRect();
    const QTextLine line = layouts_.layout(place.row).lineAt(place.line);
    // The offset moves the index on into composed text that the layout holds at the caret and the
    // buffer does not.
    const int inRow = int(position - layouts_.start(place.row)) + compositionOffset;
    const qreal x = kMargin + line.cursorToX(inRow);
    return QRectF(x, *top + line.y(), width, line.height()).toAlignedRect();
}

QRect PaneView::characterRect(qsizetype position) const
{
    position = buffer_.caretPosition(position);
    const LinePlace place = layouts_.placeOf(position);
    const std::optional<qreal> top = rowTop(place.row);
    if (!top)
        return QRect();
    const qsizetype start = layouts_.start(place.row);
    const QTextLine line = layouts_.layout(place.row).lineAt(place.line);
    const qreal from = line.cursorToX(int(position - start));
    // The rectangle reaches to the next character as the user sees it, so a cluster of several
    // units gives one box; at the row's end its width is 0.
    const qsizetype next =
        std::min(navigation_.nextCaretPosition(position, QTextLayout::SkipCharacters), layouts_.end(place.row));
    const qreal to = next > position ? line.cursorToX(int(next - start)) : from;
    // min and abs keep the rectangle's width positive in right-to-left text.
    return QRectF(kMargin + std::min(from, to), *top + line.y(), std::abs(to - from), line.height()).toAlignedRect();
}

qreal PaneView::xOnScreen(qsizetype position) const { return kMargin + navigation_.caretX(position); }

int PaneView::compositionOffsetAt(const QPoint& point, qsizetype caret, int compositionLength) const
{
    const qsizetype row = layouts_.rowAt(caret);
    // -1 whenever the caret's row is off screen.
    const std::optional<qreal> top = rowTop(row);
    if (!top)
        return -1;
    const QTextLayout& laid = layouts_.layout(row);
    for (int i = 0; i < laid.lineCount(); ++i) {
        const QTextLine line = laid.lineAt(i);
        if (point.y() < *top + line.y() || point.y() >= *top + line.y() + line.height())
            continue;
        // The layout holds the composition at the caret.
        const int offset = line.xToCursor(point.x() - kMargin) - int(caret - layouts_.start(row));
        return offset >= 0 && offset <= compositionLength ? offset : -1;
    }
    return -1;
}

} // namespace orvanel::platform::pane
