#include "platform/pane/PaneBuffer.h"

#include "platform/ListLines.h"
#include "platform/pane/CaretStops.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <cstring>

namespace orvanel::platform::pane {

namespace {

// The text rows are found in: the buffer's own, or the buffer's with an edit
// applied, read without making that text first.
struct WholeText {
    const char16_t* d;
    qsizetype n;
    qsizetype size() const { return n; }
    char16_t at(qsizetype i) const { return d[i]; }
    const char16_t* units(qsizetype i) const { return d + i; }
};

// The text after an edit, read straight from the buffer's text after its gap.
struct ShiftedText {
    const char16_t* d;
    qsizetype shift;
    qsizetype n;
    qsizetype size() const { return n; }
    char16_t at(qsizetype i) const { return d[i + shift]; }
    const char16_t* units(qsizetype i) const { return d + i + shift; }
};

// The buffer's text around its gap.
struct GapText {
    const char16_t* d;
    qsizetype gapStart;
    qsizetype gapLength;
    char16_t operator[](qsizetype i) const { return d[i < gapStart ? i : i + gapLength]; }
};

struct SplicedText {
    GapText old;
    qsizetype oldSize;
    qsizetype from;
    qsizetype removed;
    const char16_t* inserted;
    qsizetype insertedSize;
    qsizetype size() const { return oldSize - removed + insertedSize; }
    char16_t at(qsizetype i) const
    {
        if (i < from)
            return old[i];
        i -= from;
        if (i < insertedSize)
            return inserted[i];
        return old[from + removed + i - insertedSize];
    }
};

const char16_t* units(const QString& text) { return reinterpret_cast<const char16_t*>(text.constData()); }

// After a line end that starts at i: a CR LF pair is one line end.
template <class Text>
qsizetype afterLineEnd(const Text& t, qsizetype i)
{
    return i + 1 < t.size() && isCrLf(t.at(i), t.at(i + 1)) ? i + 2 : i + 1;
}

// Where a word may be chosen to cut a long line at: a letter or digit
// after a space or a tab, where a wrapped line may start.
template <class Text>
bool wordStart(const Text& t, qsizetype p)
{
    const char16_t before = t.at(p - 1);
    const char16_t first = t.at(p);
    return (before == u' ' || before == u'\t') && first < 0xD800 && QChar::isLetterOrNumber(char32_t(first));
}

// A number read from the characters a word starts with.
template <class Text>
quint32 wordHash(const Text& t, qsizetype p)
{
    quint32 hash = 2166136261u;
    for (qsizetype i = p; i < std::min(t.size(), p + kWordHashed); ++i)
        hash = (hash ^ t.at(i)) * 16777619u;
    return hash * 2654435769u;
}

// Whether the text about [from, to] repeats itself every few words, at a
// distance under kCutReach: each word there then has a twin within reach
// and none is chosen. Settled at a glance, so that cutting every row of a
// line of millions of characters of a few words over and over (whose cuts
// an edit may move all along) costs little.
template <class Text>
bool repeatsWithinReach(const Text& t, qsizetype from, qsizetype to)
{
    qsizetype p = from;
    while (p <= to && !wordStart(t, p))
        ++p;
    for (qsizetype q = p + 1; p <= to && q < p + kCutReach && q + kWordHashed < t.size(); ++q) {
        qsizetype same = 0;
        while (same < kWordHashed && t.at(p + same) == t.at(q + same))
            ++same;
        if (same < kWordHashed || t.at(q - 1) != t.at(p - 1))
            continue;
        const qsizetype period = q - p;
        const qsizetype length = to + kWordHashed - (from - 1);
        if (to + kWordHashed + period > t.size())
            return false;
        if constexpr (requires { t.units(0); }) {
            return std::equal(t.units(from - 1), t.units(from - 1) + length, t.units(from - 1 + period));
        } else {
            for (qsizetype i = from - 1; i < to + kWordHashed; ++i) {
                if (t.at(i) != t.at(i + period))
                    return false;
            }
            return true;
        }
    }
    return false;
}

// The first word start in [from, to] whose number is greater than that of
// every word start within kCutReach either side of it, looking back no
// further than `back`; -1 if there is none. Which words these are depends
// on the text around them alone, so that the rows of a line are cut at the
// same words whatever comes before them: after an edit the cuts fall where
// they fell before from the next chosen word on. Two chosen words are more
// than kCutReach apart.
template <class Text>
qsizetype chosenWord(const Text& t, qsizetype back, qsizetype from, qsizetype to)
{
    if (repeatsWithinReach(t, from, to))
        return -1;
    struct Word {
        qsizetype at;
        quint32 hash;
    };
    std::array<Word, (kLongestRow + 2 * kCutReach) / 2 + 2> words;
    size_t count = 0;
    const qsizetype end = std::min(t.size() - 1, to + kCutReach - 1);
    for (qsizetype p = std::max(back, from - kCutReach + 1); p <= end && count < words.size(); ++p) {
        if (p > back && wordStart(t, p))
            words[count++] = {p, wordHash(t, p)};
    }
    for (size_t i = 0; i < count; ++i) {
        const Word w = words[i];
        if (w.at < from)
            continue;
        if (w.at > to)
            break;
        bool greatest = true;
        for (size_t j = i + 1; greatest && j < count && words[j].at < w.at + kCutReach; ++j)
            greatest = words[j].hash < w.hash;
        for (size_t j = i; greatest && j > 0 && words[j - 1].at > w.at - kCutReach; --j)
            greatest = words[j - 1].hash < w.hash;
        if (greatest)
            return w.at;
    }
    return -1;
}

// Between two characters below U+0300 (Latin letters, digits, spaces,
// punctuation) there is always a boundary, a CR LF pair aside: no accent,
// joiner or half of a flag among them.
inline bool plainPair(char16_t before, char16_t after)
{
    return before < 0x300 && after < 0x300 && !isCrLf(before, after);
}

// A cut is never between two units of one caret step (CaretStops.h).
template <class Text>
qsizetype caretStop(const Text& t, qsizetype start, qsizetype k)
{
    return k - 1 > start && joinedUnits(QChar(t.at(k - 1)), QChar(t.at(k))) ? k - 1 : k;
}

// Where a line longer than a row is cut, at or before limit: before the
// first chosen word (above) at least kCutReach into the row; failing one
// (a text without spaces, or one that repeats a few words), after the last
// space within kSpaceSearch of the limit, else at the last boundary between
// characters as the user sees them (a letter and its accents, a flag, an
// emoji sequence stay in one row). The boundaries are found in a short
// stretch around the limit that starts no earlier than the row, so that a
// row still depends on nothing before its start.
template <class Text>
qsizetype cutBefore(const Text& t, qsizetype start, qsizetype limit)
{
    if (const qsizetype chosen = chosenWord(t, start, start + kCutReach, limit); chosen > 0)
        return chosen;
    // Most other text settles it without looking further.
    for (qsizetype k = limit; k > limit - kSpaceSearch; --k) {
        const char16_t c = t.at(k - 1);
        if (QChar::isSpace(char32_t(c))) {
            if (plainPair(c, t.at(k)))
                return k;
            break;
        }
        if (c >= 0x300)
            break;
    }
    if (!QChar::isSpace(char32_t(t.at(limit - 1))) && plainPair(t.at(limit - 1), t.at(limit))) {
        bool spaced = false;
        for (qsizetype k = limit - 1; k > limit - kSpaceSearch && !spaced; --k)
            spaced = QChar::isSpace(char32_t(t.at(k - 1)));
        if (!spaced)
            return limit;
    }
    const qsizetype from = std::max(start, limit - kSpaceSearch);
    const qsizetype to = std::min(t.size(), limit + 32);
    QString stretch(to - from, Qt::Uninitialized);
    for (qsizetype i = from; i < to; ++i)
        stretch[i - from] = QChar(t.at(i));
    // Qt 6.4's boundary finder may report a boundary inside a surrogate pair
    // (after Devanagari, at every unit): each of its answers is held to the
    // caret's stops.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, stretch);
    qsizetype boundary = -1;
    clusters.setPosition(limit - from);
    if (clusters.isAtBoundary())
        boundary = limit;
    else if (const qsizetype before = clusters.toPreviousBoundary(); before > 0)
        boundary = from + before;
    for (qsizetype k = limit; k > from; --k) {
        if (QChar::isSpace(char32_t(t.at(k - 1)))) {
            clusters.setPosition(k - from);
            if (clusters.isAtBoundary())
                return caretStop(t, start, k);
        }
    }
    if (boundary > start)
        return caretStop(t, start, boundary);
    // One character of hundreds of accents: cut it, but not between two
    // units of one caret step (here a surrogate pair: no line end comes
    // before the limit).
    return caretStop(t, start, limit);
}

// How far past its start a row's end may depend on the text: its limit, the
// chosen words' reach and their letters, and the stretch the boundaries
// between characters are found in.
constexpr qsizetype kRowReads = kLongestRow + kCutReach + kWordHashed + 32;

// Where the row that starts at start ends, its line end included. A row
// depends on the text from its start on and nothing before it.
template <class Text>
qsizetype nextRowStart(const Text& t, qsizetype start)
{
    const qsizetype n = t.size();
    const qsizetype limit = std::min(n, start + kLongestRow);
    for (qsizetype i = start; i < limit; ++i) {
        const char16_t c = t.at(i);
        if (surelyWithinShownLine(c))
            continue;
        if (endsShownLine(c))
            return afterLineEnd(t, i);
    }
    if (limit == n)
        return n;
    // The line goes on past the limit. A line end right at it still ends this
    // row, which would otherwise be followed by an empty one.
    if (endsShownLine(t.at(limit)))
        return afterLineEnd(t, limit);
    return cutBefore(t, start, limit);
}

template <class Text>
bool endsWithLineEnd(const Text& t, qsizetype start, qsizetype next)
{
    return next > start && endsShownLine(t.at(next - 1));
}

std::vector<qsizetype> rowsOf(const WholeText& t)
{
    std::vector<qsizetype> starts{0};
    qsizetype start = 0;
    while (true) {
        const qsizetype next = nextRowStart(t, start);
        if (next >= t.size()) {
            // A text that ends with a line end has an empty row after it.
            if (endsWithLineEnd(t, start, next))
                starts.push_back(t.size());
            return starts;
        }
        starts.push_back(next);
        start = next;
    }
}

// The count of non-blank entries, read from the rows instead of every
// character: an entry end always ends a row (its last character), and a
// row's first character that is not white space is most often its first, so
// a long list is counted by looking at few of its characters (bench/ measures
// "Load List").
int countFromRows(const QString& text, const std::vector<qsizetype>& starts)
{
    int count = 0;
    bool entryHasContent = false;
    for (size_t row = 0; row < starts.size(); ++row) {
        const qsizetype start = starts[row];
        const qsizetype next = row + 1 < starts.size() ? starts[row + 1] : text.size();
        if (!entryHasContent)
            entryHasContent = !isBlank(QStringView(text).mid(start, next - start));
        if (next > start && endsEntry(text.at(next - 1).unicode())) {
            count += entryHasContent ? 1 : 0;
            entryHasContent = false;
        }
    }
    return entryHasContent ? count + 1 : count;
}

} // namespace

PaneBuffer::PaneBuffer()
    : starts_{0}
{
}

const QString& PaneBuffer::text() const
{
    if (gapLength_ > 0) {
        // The gap goes to the end, where it is the string's spare room.
        moveGapTo(size());
        store_.resize(gapStart_); // smaller: nothing is allocated
        gapLength_ = 0;
    }
    return store_;
}

QString PaneBuffer::mid(qsizetype from, qsizetype length) const
{
    from = std::clamp<qsizetype>(from, 0, size());
    length = std::clamp<qsizetype>(length, 0, size() - from);
    if (from + length <= gapStart_ || from >= gapStart_)
        return QString(store_.constData() + (from < gapStart_ ? from : from + gapLength_), length);
    QString copy(length, Qt::Uninitialized);
    const qsizetype before = gapStart_ - from;
    std::copy_n(store_.constData() + from, before, copy.data());
    std::copy_n(store_.constData() + gapStart_ + gapLength_, length - before, copy.data() + before);
    return copy;
}

void PaneBuffer::moveGapTo(qsizetype position) const
{
    if (position == gapStart_ || gapLength_ == 0) {
        gapStart_ = position;
        return;
    }
    // The store is the buffer's own (no other string shares it while it has a gap).
    QChar* d = const_cast<QChar*>(store_.constData());
    if (position < gapStart_)
        std::memmove(d + position + gapLength_, d + position, size_t(gapStart_ - position) * sizeof(QChar));
    else
        std::memmove(d + gapStart_, d + gapStart_ + gapLength_, size_t(position - gapStart_) * sizeof(QChar));
    gapStart_ = position;
}

void PaneBuffer::makeRoom(qsizetype growth)
{
    if (gapLength_ >= growth && store_.isDetached())
        return;
    const qsizetype n = size();
    // A closed gap is the string's spare room at its end.
    if (gapLength_ == 0 && store_.isDetached() && store_.data_ptr().freeSpaceAtEnd() >= growth) {
        gapStart_ = n;
        gapLength_ = store_.data_ptr().freeSpaceAtEnd();
        store_.resize(n + gapLength_); // within the allocation: nothing is allocated
        return;
    }
    // A new store, the gap where it was; made before anything changes.
    const qsizetype gap = std::max<qsizetype>(growth, 0) + n / 64 + 64;
    QString fresh(n + gap, Qt::Uninitialized);
    const qsizetype at = std::min(gapStart_, n);
    std::copy_n(store_.constData(), at, fresh.data());
    std::copy_n(store_.constData() + at + gapLength_, n - at, fresh.data() + at + gap);
    store_.swap(fresh);
    gapStart_ = at;
    gapLength_ = gap;
}

void PaneBuffer::setText(QString text)
{
    // The buffer keeps a text of its own, with room to type into: a text
    // shared with another holder, or one without room, would be copied whole
    // at the first keystroke instead of now. The copy goes into the store the
    // buffer has where that has the room (and is at most twice as large):
    // past a few tens of megabytes a new block is memory the system hands
    // out, and zeroes, page by page, afresh.
    const qsizetype room = text.size() + text.size() / 64 + 64;
    const qsizetype storeRoom = store_.capacity() - store_.data_ptr().freeSpaceAtBegin();
    const bool copy = !text.isDetached() || text.capacity() < room;
    const bool intoStore = copy && store_.isDetached() && storeRoom >= room && storeRoom <= 2 * room;
    if (copy && !intoStore) {
        QString own;
        own.reserve(room);
        own.append(text);
        text = std::move(own);
    }
    // Everything that can fail comes before the buffer changes.
    std::vector<qsizetype> starts = rowsOf(WholeText{units(text), text.size()});
    const int count = countFromRows(text, starts);
    if (intoStore) {
        store_.resize(text.size()); // within its room: nothing is allocated
        std::copy_n(text.constData(), text.size(), store_.data());
    } else {
        store_.swap(text);
    }
    gapStart_ = store_.size();
    gapLength_ = 0;
    starts_.swap(starts);
    stepRow_ = rowCount() - 1;
    stepLength_ = 0;
    count_ = count;
    ++changeCount_;
    lastChange_ = Change{};
}

bool PaneBuffer::blankToEntryEnd(qsizetype from, int step) const
{
    for (qsizetype i = from; i >= 0 && i < size(); i += step) {
        const QChar c = at(i);
        if (endsEntry(c.unicode()))
            return true;
        if (!c.isSpace())
            return false;
    }
    return true;
}

void PaneBuffer::moveStepTo(qsizetype row)
{
    if (stepLength_ == 0 || row == stepRow_) {
        stepRow_ = row;
        return;
    }
    const qsizetype last = rowCount() - 1;
    if (row > stepRow_) {
        for (qsizetype i = stepRow_ + 1; i <= row; ++i)
            starts_[size_t(i)] += stepLength_;
    } else if (stepRow_ - row <= last - stepRow_) {
        // Back to the row: the rows between owe the shift again.
        for (qsizetype i = row + 1; i <= stepRow_; ++i)
            starts_[size_t(i)] -= stepLength_;
    } else {
        // Far back: cheaper to pay the shift to the end and start afresh.
        for (qsizetype i = stepRow_ + 1; i <= last; ++i)
            starts_[size_t(i)] += stepLength_;
        stepLength_ = 0;
    }
    stepRow_ = row;
}

QString PaneBuffer::replace(qsizetype from, qsizetype length, const QString& inserted)
{
    const qsizetype n = size();
    from = std::clamp<qsizetype>(from, 0, n);
    length = std::clamp<qsizetype>(length, 0, n - from);
    if (length == 0 && inserted.isEmpty())
        return QString();
    if (from == 0 && length == n) {
        QString old = text(); // shared, not copied
        setText(inserted);
        return old;
    }

    QString removed = mid(from, length);
    // The count changes only on the entries the edit touches, settled from
    // the edit outward up to the first character that is not white space:
    // never by counting a whole entry, which may be the whole list (one whose
    // lines end in carriage returns alone).
    const bool before = blankToEntryEnd(from - 1, -1);
    const bool blankAfterEdit = blankToEntryEnd(from + length, 1);
    const int countChange =
        countNonBlankEntries(inserted, before, blankAfterEdit) - countNonBlankEntries(removed, before, blankAfterEdit);

    // The rows change from a little before the edit until a row starts where
    // an old one started, past the edit: from there on the text, and so the
    // rows, are as before. A row's end depends on nothing before its start,
    // and after it on no more than kRowReads characters (its text up to its
    // first line end and the character after a carriage return, which a line
    // feed joins to it, or for a row cut from a long line, its text up to the
    // limit and the words within kCutReach of it): rows that start further
    // before the edit end where they ended.
    const qsizetype delta = inserted.size() - length;
    const qsizetype firstRow = rowAt(std::max<qsizetype>(from - kRowReads, 0));
    // With the gap at the edit (the text reads the same), the rows after it
    // are read straight from the text after the gap: an edit near the start
    // of a very long line may move where all of its rows are cut.
    moveGapTo(from);
    const GapText old{units(store_), gapStart_, gapLength_};
    const SplicedText t{old, n, from, length, units(inserted), inserted.size()};
    const qsizetype syncFrom = from + inserted.size();
    const ShiftedText after{units(store_), gapLength_ - delta, t.size()};
    // Past the edit, where the old rows show the line going on past a row's
    // limit, the row is cut without looking for a line end: re-cutting the
    // rows of a line of millions of characters (where the cuts do not fall
    // as before, in a text of a few words repeated) reads little of each.
    // The old rows are passed in order, once (the rows of such a line are
    // thousands).
    qsizetype oldRow = firstRow;
    auto oldRowAt = [&](qsizetype position) {
        while (oldRow + 1 < rowCount() && rowStart(oldRow + 1) <= position)
            ++oldRow;
        return oldRow;
    };
    auto unbroken = [&](qsizetype start) {
        const qsizetype old = start - delta;
        for (qsizetype row = oldRowAt(old); !rowEndsLine(row) && row + 1 < rowCount(); ++row) {
            if (rowStart(row + 1) > old + kLongestRow)
                return true;
        }
        return false;
    };
    std::vector<qsizetype> fresh;
    qsizetype resume = rowCount();
    for (qsizetype start = rowStart(firstRow); true;) {
        const qsizetype next = start < syncFrom  ? nextRowStart(t, start)
                               : unbroken(start) ? cutBefore(after, start, start + kLongestRow)
                                                 : nextRowStart(after, start);
        if (next >= t.size() && !endsWithLineEnd(t, start, next))
            break;
        const qsizetype rowStart = std::min(next, t.size());
        if (rowStart >= syncFrom) {
            const qsizetype found = std::max(oldRowAt(rowStart - delta), firstRow + 1);
            if (found < rowCount() && this->rowStart(found) == rowStart - delta) {
                resume = found;
                break;
            }
        }
        fresh.push_back(rowStart);
        if (rowStart == t.size())
            break;
        start = rowStart;
    }

    // Room for the text and the rows first: once the text has changed,
    // nothing may fail.
    const size_t replacedRows = size_t(resume - (firstRow + 1));
    if (fresh.size() > replacedRows) {
        const size_t needed = starts_.size() + fresh.size() - replacedRows;
        if (needed > starts_.capacity())
            starts_.reserve(std::max(needed, starts_.capacity() + starts_.capacity() / 2));
    }
    makeRoom(delta);

    moveGapTo(from);
    gapLength_ += length;
    std::copy_n(inserted.constData(), inserted.size(), store_.data() + gapStart_);
    gapStart_ += inserted.size();
    gapLength_ -= inserted.size();

    // The fresh rows hold their new starts; the rows after them owe the shift.
    moveStepTo(firstRow);
    const auto first = starts_.begin() + firstRow + 1;
    if (fresh.size() == replacedRows) {
        std::copy(fresh.begin(), fresh.end(), first);
    } else {
        starts_.erase(first, first + qsizetype(replacedRows));
        starts_.insert(starts_.begin() + firstRow + 1, fresh.begin(), fresh.end());
    }
    stepRow_ = firstRow + qsizetype(fresh.size());
    stepLength_ += delta;
    count_ += countChange;
    ++changeCount_;
    lastChange_ = {false, from, length, delta, firstRow + 1, resume, firstRow + 1 + qsizetype(fresh.size())};
    return removed;
}

qsizetype PaneBuffer::rowNext(qsizetype row) const { return row + 1 < rowCount() ? rowStart(row + 1) : size(); }

qsizetype PaneBuffer::rowEnd(qsizetype row) const
{
    const qsizetype start = rowStart(row);
    const qsizetype next = rowNext(row);
    if (next == start)
        return next;
    const QChar last = at(next - 1);
    if (last == QLatin1Char('\n'))
        return next - 2 >= start && isCrLf(at(next - 2).unicode(), last.unicode()) ? next - 2 : next - 1;
    return endsShownLine(last.unicode()) ? next - 1 : next;
}

QStringView PaneBuffer::rowText(qsizetype row) const
{
    const qsizetype start = rowStart(row);
    const qsizetype end = rowEnd(row);
    // The gap moves out of the row: a row is at most a little over kLongestRow.
    if (gapLength_ > 0 && gapStart_ > start && gapStart_ < end)
        moveGapTo(end);
    return QStringView(store_).mid(start < gapStart_ ? start : start + gapLength_, end - start);
}

qsizetype PaneBuffer::rowAt(qsizetype position) const
{
    // The last row starting at or before the position.
    qsizetype low = 0;
    qsizetype high = rowCount() - 1;
    while (low < high) {
        const qsizetype middle = low + (high - low + 1) / 2;
        if (rowStart(middle) <= position)
            low = middle;
        else
            high = middle - 1;
    }
    return low;
}

qsizetype PaneBuffer::firstRowOfLine(qsizetype row) const
{
    while (row > 0 && !rowEndsLine(row - 1))
        --row;
    return row;
}

qsizetype PaneBuffer::lastRowOfLine(qsizetype row) const
{
    while (row + 1 < rowCount() && !rowEndsLine(row))
        ++row;
    return row;
}

qsizetype PaneBuffer::caretPosition(qsizetype p) const
{
    p = std::clamp<qsizetype>(p, 0, size());
    if (p > 0 && p < size()) {
        if (joinedUnits(at(p - 1), at(p)))
            return p - 1;
    }
    return p;
}

} // namespace orvanel::platform::pane
