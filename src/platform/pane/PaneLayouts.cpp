#include "platform/pane/PaneLayouts.h"

#include <QTextLine>
#include <QTextOption>

#include <algorithm>

namespace orvanel::platform::pane {

namespace {

// Rows laid out for navigating far from the screen are not all worth keeping.
constexpr size_t kMostKept = 512;
// The rows of a long line shown exactly as the whole line wraps: a line of
// about 20,000 characters of words.
constexpr qsizetype kFollowedRows = 48;

} // namespace

Qt::LayoutDirection textDirection(QStringView text)
{
    // Unit by unit, as the text document reads it.
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirL:
            return Qt::LeftToRight;
        case QChar::DirR:
        case QChar::DirAL:
            return Qt::RightToLeft;
        default:
            break;
        }
    }
    return Qt::LeftToRight;
}

PaneLayouts::PaneLayouts(const PaneBuffer& buffer) : buffer_(buffer) {}

void PaneLayouts::setFont(const QFont& font)
{
    font_ = font;
    forget();
}

void PaneLayouts::setPaintDevice(const QPaintDevice* device)
{
    device_ = device;
    forget();
}

void PaneLayouts::setWidth(qreal width)
{
    width = std::max<qreal>(width, 1);
    if (width == width_)
        return;
    width_ = width;
    forget();
}

void PaneLayouts::setFirstRowCentred(bool centred)
{
    if (centred == firstRowCentred_)
        return;
    firstRowCentred_ = centred;
    layouts_.erase(0);
}

void PaneLayouts::setPreedit(qsizetype position, const QString& text, const QList<QTextLayout::FormatRange>& formats)
{
    // The composition may have stood past the end of a text that has since shrunk.
    if (preeditAt_ >= 0)
        layouts_.erase(rowAt(std::min(preeditAt_, buffer_.size())));
    preeditAt_ = text.isEmpty() ? -1 : position;
    preedit_ = text;
    preeditFormats_ = formats;
    if (preeditAt_ >= 0)
        layouts_.erase(rowAt(preeditAt_));
}

void PaneLayouts::invalidate()
{
    layouts_.clear();
    follow();
}

void PaneLayouts::follow() const
{
    if (buffer_.changeCount() == changesSeen_)
        return;
    layouts_.clear();
    const PaneBuffer::Change& change = buffer_.lastChange();
    const bool one = buffer_.changeCount() == changesSeen_ + 1 && !change.whole;
    changesSeen_ = buffer_.changeCount();
    if (!one) {
        starts_.clear();
        return;
    }
    // Where rows show from is kept where the edit cannot have moved it: the
    // rows well before the edit as they were, those after it moved with
    // their text, to be checked when next asked for (each is found from the
    // row before, which an edit may have moved).
    std::unordered_map<qsizetype, Shown> kept;
    for (const auto& [row, shown] : starts_) {
        if (row + 1 < change.firstRow && shown.to <= change.from) {
            kept.emplace(row, shown);
        } else if (row >= change.oldKept && shown.from >= change.from + change.removed) {
            const qsizetype d = change.delta;
            kept.emplace(row - change.oldKept + change.newKept,
                         Shown{shown.at + d, shown.from + d, shown.to + d, shown.followed, false});
        }
    }
    starts_.swap(kept);
}

void PaneLayouts::forget()
{
    layouts_.clear();
    starts_.clear();
    changesSeen_ = buffer_.changeCount();
}

qsizetype PaneLayouts::start(qsizetype row) const
{
    follow();
    if (row == 0 || buffer_.rowEndsLine(row - 1))
        return buffer_.rowStart(row);
    auto found = starts_.find(row);
    if (found != starts_.end() && found->second.checked)
        return found->second.at;
    bool followed = false;
    for (qsizetype k = 1; k <= kFollowedRows && !followed; ++k)
        followed = row - k == 0 || buffer_.rowEndsLine(row - k - 1);
    // The text from where the row before shows (or starts), wrapped, up to a
    // little into this row: the row shows from the start of the wrapped line
    // the cut falls in, so that line shows whole even if this row, the
    // line's last, is shorter than what is left of it.
    const qsizetype from = followed ? start(row - 1) : buffer_.rowStart(row - 1);
    // Found before the last edit, from the same place in the same text.
    found = starts_.find(row);
    if (found != starts_.end() && found->second.followed == followed && found->second.from == from) {
        found->second.checked = true;
        return found->second.at;
    }
    const qsizetype cut = buffer_.rowStart(row);
    const qsizetype to = std::min(buffer_.rowEnd(row), cut + kLongestRow);
    qsizetype shown = from;
    QTextLayout ahead(buffer_.mid(from, to - from), font_, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    ahead.setTextOption(option);
    ahead.beginLayout();
    while (true) {
        QTextLine line = ahead.createLine();
        if (!line.isValid() || from + line.textStart() > cut)
            break;
        line.setLineWidth(width_);
        shown = from + line.textStart();
    }
    ahead.endLayout();
    // The row before shows something, however wide the pane.
    if (shown <= from)
        shown = cut;
    starts_[row] = {shown, from, to, followed, true};
    return shown;
}

qsizetype PaneLayouts::end(qsizetype row) const
{
    if (row + 1 >= buffer_.rowCount() || buffer_.rowEndsLine(row))
        return buffer_.rowEnd(row);
    return start(row + 1);
}

qsizetype PaneLayouts::rowAt(qsizetype position) const
{
    const qsizetype row = buffer_.rowAt(position);
    // A layout row starts at or before its buffer row, never after it.
    if (row + 1 < buffer_.rowCount() && !buffer_.rowEndsLine(row) && position >= start(row + 1))
        return row + 1;
    return row;
}

const QTextLayout& PaneLayouts::layout(qsizetype row) const
{
    follow();
    if (auto found = layouts_.find(row); found != layouts_.end())
        return *found->second;
    if (layouts_.size() >= kMostKept)
        layouts_.clear();

    const qsizetype start = this->start(row);
    const QString text = buffer_.mid(start, end(row) - start);
    auto made = std::make_unique<QTextLayout>(text, font_, device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // A right-to-left line starts, and so stands, at the right.
    const Qt::LayoutDirection direction = textDirection(text);
    option.setTextDirection(direction);
    option.setAlignment(row == 0 && firstRowCentred_         ? Qt::AlignHCenter
                        : direction == Qt::RightToLeft ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    made->setTextOption(option);
    made->setCacheEnabled(true);
    if (preeditAt_ >= 0 && rowAt(preeditAt_) == row) {
        const int at = int(preeditAt_ - start);
        made->setPreeditArea(at, preedit_);
        QList<QTextLayout::FormatRange> formats = preeditFormats_;
        for (QTextLayout::FormatRange& range : formats)
            range.start += at;
        made->setFormats(formats);
    }
    made->beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = made->createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        line.setLineWidth(width_);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    made->endLayout();
    return *layouts_.emplace(row, std::move(made)).first->second;
}

qreal PaneLayouts::rowHeight(qsizetype row) const
{
    const QTextLayout& laid = layout(row);
    const QTextLine last = laid.lineAt(laid.lineCount() - 1);
    return last.y() + last.height();
}

int PaneLayouts::lineCount(qsizetype row) const
{
    return layout(row).lineCount();
}

qreal PaneLayouts::lineTop(LinePlace place) const
{
    return layout(place.row).lineAt(place.line).y();
}

qreal PaneLayouts::lineHeight(LinePlace place) const
{
    return layout(place.row).lineAt(place.line).height();
}

bool PaneLayouts::next(LinePlace& place) const
{
    if (place.line + 1 < lineCount(place.row)) {
        ++place.line;
        return true;
    }
    if (place.row + 1 >= buffer_.rowCount())
        return false;
    place = {place.row + 1, 0};
    return true;
}

bool PaneLayouts::previous(LinePlace& place) const
{
    if (place.line > 0) {
        --place.line;
        return true;
    }
    if (place.row == 0)
        return false;
    place.row -= 1;
    place.line = lineCount(place.row) - 1;
    return true;
}

LinePlace PaneLayouts::placeOf(qsizetype position) const
{
    const qsizetype row = rowAt(position);
    qsizetype inRow = position - start(row);
    if (preeditAt_ >= 0 && rowAt(preeditAt_) == row && position >= preeditAt_)
        inRow += preedit_.size();
    const QTextLayout& laid = layout(row);
    const QTextLine line = laid.lineForTextPosition(int(inRow));
    return {row, line.isValid() ? line.lineNumber() : laid.lineCount() - 1};
}

} // namespace orvanel::platform::pane
