#include "platform/pane/PaneLayouts.h"

#include <QTextLine>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace orvanel::platform::pane {

namespace {

// Rows laid out for navigating far from the screen are not all worth keeping.
constexpr size_t kMostKept = 512;
// The rows of a long line shown exactly as the whole line wraps: a line of
// about 20,000 characters of words.
constexpr qsizetype kFollowedRows = 48;
// Paragraphs whose rows are kept together: those on screen, about.
constexpr size_t kParagraphsKept = 16;
// Paragraphs whose direction is known, kept over edits: more than a screenful.
constexpr size_t kKnownKept = 128;

} // namespace

PaneLayouts::PaneLayouts(const PaneBuffer& buffer)
    : buffer_(buffer)
{
}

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
    paragraphs_.clear();
    const PaneBuffer::Change& change = buffer_.lastChange();
    const bool one = buffer_.changeCount() == changesSeen_ + 1 && !change.whole;
    changesSeen_ = buffer_.changeCount();
    if (!one) {
        starts_.clear();
        known_.clear();
        return;
    }
    followKnown(change.from, change.removed, change.removed + change.delta);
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
    // What is known of the directions is by text positions: it follows the
    // text first, and holds whatever the font or the width.
    follow();
    layouts_.clear();
    starts_.clear();
}

bool PaneLayouts::endsParagraph(qsizetype row) const
{
    return row + 1 >= buffer_.rowCount()
           || (buffer_.rowEndsLine(row) && platform::endsParagraph(buffer_.at(buffer_.rowEnd(row)).unicode()));
}

qsizetype PaneLayouts::firstRowOfParagraph(qsizetype row) const
{
    while (row > 0 && !endsParagraph(row - 1))
        --row;
    return row;
}

qsizetype PaneLayouts::lastRowOfParagraph(qsizetype row) const
{
    while (!endsParagraph(row))
        ++row;
    return row;
}

Qt::LayoutDirection PaneLayouts::direction(qsizetype row) const
{
    follow();
    auto asked = [this](qsizetype r) {
        return std::find_if(paragraphs_.begin(), paragraphs_.end(),
                            [r](const Paragraph& p) { return p.first <= r && r <= p.last; });
    };
    if (auto found = asked(row); found != paragraphs_.end())
        return found->direction;
    // Back to the paragraph's first row, or to a row of it already asked about.
    qsizetype first = row;
    while (first > 0 && !endsParagraph(first - 1)) {
        --first;
        if (auto found = asked(first); found != paragraphs_.end()) {
            found->last = row;
            return found->direction;
        }
    }
    const qsizetype start = buffer_.rowStart(first);
    // Where a line end was put in since a paragraph was read, what was read
    // after it is this one's, as known as it was.
    Known fresh{start, start, -1, -1, std::nullopt};
    for (const Known& k : known_) {
        if (!k.direction && k.neutral >= 0 && k.start < start && k.read <= start && start <= k.end)
            fresh = {start, start, std::max(start, k.neutral), k.end, std::nullopt};
    }
    remember(fresh);
    const Qt::LayoutDirection found = readOn(start);
    if (paragraphs_.size() >= kParagraphsKept)
        paragraphs_.erase(paragraphs_.begin());
    paragraphs_.push_back({first, row, found});
    return found;
}

void PaneLayouts::remember(const Known& known) const
{
    if (std::any_of(known_.begin(), known_.end(), [&known](const Known& k) { return k.start == known.start; }))
        return;
    if (known_.size() >= kKnownKept)
        known_.erase(known_.begin());
    known_.push_back(known);
}

// From where the paragraph is still to be read, on to its first strong
// character or its end. Of ASCII only the letters are strong (left to right):
// a long line of figures and punctuation is read without looking each
// character up.
Qt::LayoutDirection PaneLayouts::readOn(qsizetype start) const
{
    Known& k = *std::find_if(known_.begin(), known_.end(), [start](const Known& k) { return k.start == start; });
    if (k.direction)
        return *k.direction;
    const qsizetype size = buffer_.size();
    qsizetype i = k.read;
    auto endsHere = [&k](qsizetype at) {
        k.read = k.neutral = k.end = at;
        return Qt::LeftToRight;
    };
    // A line end put in before what was read: what was read is the next
    // paragraph's, as known as it was (a new line typed in a long line of
    // figures reads no more than what was typed).
    auto endsBefore = [&](qsizetype at) {
        const qsizetype next =
            at + (isCrLf(buffer_.at(at).unicode(), at + 1 < size ? buffer_.at(at + 1).unicode() : 0) ? 2 : 1);
        const Known rest{next, next, k.neutral, k.end, std::nullopt};
        const bool goesOn = k.neutral >= 0 && next <= k.end;
        endsHere(at);
        if (goesOn)
            remember(rest); // k is not used after this
        return Qt::LeftToRight;
    };
    while (true) {
        if (k.neutral >= 0 && i >= k.neutral)
            return endsHere(k.end);
        if (i >= size)
            return endsHere(size);
        const qsizetype from = i;
        char32_t c = buffer_.at(i++).unicode();
        if (c < 0x80) {
            if (char16_t((c | 0x20) - u'a') < 26) {
                k.read = from;
                k.end = i;
                return *(k.direction = Qt::LeftToRight);
            }
            if (platform::endsParagraph(char16_t(c)))
                return endsBefore(from);
            continue;
        }
        if (platform::endsParagraph(char16_t(c)))
            return endsBefore(from);
        if (QChar::isHighSurrogate(c) && i < size && buffer_.at(i).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), buffer_.at(i++).unicode());
        switch (QChar::direction(c)) {
        case QChar::DirL: k.direction = Qt::LeftToRight; break;
        case QChar::DirR:
        case QChar::DirAL: k.direction = Qt::RightToLeft; break;
        default: continue;
        }
        k.read = from;
        k.end = i;
        return *k.direction;
    }
}

void PaneLayouts::followKnown(qsizetype from, qsizetype removed, qsizetype added) const
{
    const qsizetype shift = added - removed;
    // A paragraph whose start the change took away, with its line end
    // before it: the paragraph before goes on into what is left of it.
    std::optional<qsizetype> joinedEnd;
    for (const Known& k : known_) {
        if (!k.direction && k.neutral >= 0 && k.read == k.neutral && k.start > from && k.start <= from + removed
            && k.end >= from + removed)
            joinedEnd = k.end + shift;
    }
    for (auto k = known_.begin(); k != known_.end();) {
        // Before the paragraph and its line end before it: it moves along.
        if (from + removed < k->start) {
            for (qsizetype* at : {&k->start, &k->read, &k->neutral, &k->end}) {
                if (*at >= 0)
                    *at += shift;
            }
        } else if (from < k->start) {
            k = known_.erase(k);
            continue;
        } else if (k->direction) {
            // Before the strong character or on it: to be read again from the change.
            if (from < k->end) {
                k->direction.reset();
                k->read = std::min(k->read, from);
                k->neutral = k->end = -1;
            }
        } else if (k->neutral < 0) {
            k->read = std::min(k->read, from);
        } else if (from + removed > k->end) {
            // Its line end went: it goes on into the paragraph after.
            k->read = std::min(k->read, from);
            k->neutral = joinedEnd ? from + added : -1;
            k->end = joinedEnd.value_or(-1);
        } else if (from <= k->end) {
            // What the change put in is still to be read; what it left after
            // itself up to the paragraph's end was read and is as it was.
            const bool whole = k->read == k->neutral;
            k->read = std::min(k->read, from);
            k->neutral = (whole ? from + removed : std::max(k->neutral, from + removed)) + shift;
            k->end += shift;
        }
        ++k;
    }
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
    option.setTextDirection(direction(row));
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
    const Qt::LayoutDirection direction = this->direction(row);
    option.setTextDirection(direction);
    option.setAlignment(row == 0 && firstRowCentred_   ? Qt::AlignHCenter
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

int PaneLayouts::lineCount(qsizetype row) const { return layout(row).lineCount(); }

qreal PaneLayouts::lineTop(LinePlace place) const { return layout(place.row).lineAt(place.line).y(); }

qreal PaneLayouts::lineHeight(LinePlace place) const { return layout(place.row).lineAt(place.line).height(); }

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
