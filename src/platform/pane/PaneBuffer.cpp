#include "platform/pane/PaneBuffer.h"

#include "platform/ListLines.h"

#include <QChar>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace orvanel::platform::pane {

namespace {

// The text rows are found in: the buffer's own, or the buffer's with an edit
// applied, read without making that text first.
struct WholeText {
    const char16_t* d;
    qsizetype n;
    qsizetype size() const { return n; }
    char16_t at(qsizetype i) const { return d[i]; }
};

struct SplicedText {
    const char16_t* old;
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

const char16_t* units(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.constData());
}

// After a line end that starts at i: a CR LF pair is one line end.
template <class Text>
qsizetype afterLineEnd(const Text& t, qsizetype i)
{
    return t.at(i) == u'\r' && i + 1 < t.size() && t.at(i + 1) == u'\n' ? i + 2 : i + 1;
}

// Where a line longer than a row is cut, at or before limit: after the last
// space within kSpaceSearch of it, else at the last boundary between
// characters as the user sees them (a letter and its accents, a flag, an
// emoji sequence stay in one row). The boundaries are found in a short
// stretch around the limit that starts no earlier than the row, so that a
// row still depends on nothing before its start.
template <class Text>
qsizetype cutBefore(const Text& t, qsizetype start, qsizetype limit)
{
    const qsizetype from = std::max(start, limit - kSpaceSearch);
    const qsizetype to = std::min(t.size(), limit + 32);
    QString stretch(to - from, Qt::Uninitialized);
    for (qsizetype i = from; i < to; ++i)
        stretch[i - from] = QChar(t.at(i));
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
                return k;
        }
    }
    if (boundary > start)
        return boundary;
    // One character of hundreds of accents: cut it, but not a surrogate pair.
    if (QChar::isHighSurrogate(t.at(limit - 1)) && QChar::isLowSurrogate(t.at(limit)))
        return limit - 1;
    return limit;
}

// Where the row that starts at start ends, its line end included. A row
// depends on the text from its start on and nothing before it.
template <class Text>
qsizetype nextRowStart(const Text& t, qsizetype start)
{
    const qsizetype n = t.size();
    const qsizetype limit = std::min(n, start + kLongestRow);
    for (qsizetype i = start; i < limit; ++i) {
        const char16_t c = t.at(i);
        if (c > u'\r' && c < 0x2028)
            continue;
        if (isLineEndCharacter(c))
            return afterLineEnd(t, i);
    }
    if (limit == n)
        return n;
    // The line goes on past the limit. A line end right at it still ends this
    // row, which would otherwise be followed by an empty one.
    if (isLineEndCharacter(t.at(limit)))
        return afterLineEnd(t, limit);
    return cutBefore(t, start, limit);
}

template <class Text>
bool endsWithLineEnd(const Text& t, qsizetype start, qsizetype next)
{
    return next > start && isLineEndCharacter(t.at(next - 1));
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

// The count of non-blank lines, read from the rows instead of every
// character: a line feed always ends a row, and a row's first character that
// is not white space is most often its first. On a fill of 1,000,000 lines
// this took "Load List" from 0.08-0.10 s to 0.05-0.07 s (six alternating pairs).
int countFromRows(const QString& text, const std::vector<qsizetype>& starts)
{
    int count = 0;
    bool lineHasContent = false;
    for (size_t row = 0; row < starts.size(); ++row) {
        const qsizetype start = starts[row];
        const qsizetype next = row + 1 < starts.size() ? starts[row + 1] : text.size();
        if (!lineHasContent)
            lineHasContent = !isBlank(QStringView(text).mid(start, next - start));
        if (next > start && text.at(next - 1) == QLatin1Char('\n')) {
            count += lineHasContent ? 1 : 0;
            lineHasContent = false;
        }
    }
    return lineHasContent ? count + 1 : count;
}

} // namespace

PaneBuffer::PaneBuffer() : starts_{0} {}

void PaneBuffer::setText(QString text)
{
    // The buffer keeps a text of its own, with room to type into: a text
    // shared with another holder, or one without room, would be copied whole
    // at the first keystroke instead of now.
    const qsizetype room = text.size() + text.size() / 64 + 64;
    if (!text.isDetached() || text.capacity() < room) {
        QString own;
        own.reserve(room);
        own.append(text);
        text = std::move(own);
    }
    // Everything that can fail comes before the buffer changes.
    std::vector<qsizetype> starts = rowsOf(WholeText{units(text), text.size()});
    const int count = countFromRows(text, starts);
    text_.swap(text);
    starts_.swap(starts);
    count_ = count;
}

QString PaneBuffer::replace(qsizetype from, qsizetype length, const QString& inserted)
{
    const qsizetype n = text_.size();
    from = std::clamp<qsizetype>(from, 0, n);
    length = std::clamp<qsizetype>(length, 0, n - from);
    if (length == 0 && inserted.isEmpty())
        return QString();
    if (from == 0 && length == n) {
        QString old = text_;  // shared, not copied
        setText(inserted);
        return old;
    }

    QString removed = text_.mid(from, length);
    // The count changes only on the lines the edit touches. An edit inside
    // one line (typing, most deletes) is settled around the edit, never by
    // counting its whole line, which in a list whose lines end in carriage
    // returns alone is the whole list.
    const bool inOneLine = !removed.contains(QLatin1Char('\n')) && !inserted.contains(QLatin1Char('\n'));
    const int inLineChange = inOneLine ? countChangeInLine(from, length, removed, inserted) : 0;
    const qsizetype lineStart = inOneLine ? 0 : lineFeedLineStart(from);
    const qsizetype lineEnd = inOneLine ? 0 : lineFeedLineEnd(from + length);
    const int before = inOneLine ? 0 : countNonBlankLines(QStringView(text_).mid(lineStart, lineEnd - lineStart));

    // The rows change from a little before the edit (a cut or a CR before it
    // may now end elsewhere) until a row starts where an old one started,
    // past the edit: from there on the text, and so the rows, are as before.
    const qsizetype delta = inserted.size() - length;
    const size_t firstRow = size_t(std::max<qsizetype>(rowAt(from) - 2, 0));
    const SplicedText t{units(text_), n, from, length, units(inserted), inserted.size()};
    const qsizetype syncFrom = from + inserted.size();
    std::vector<qsizetype> fresh;
    size_t resume = starts_.size();
    for (qsizetype start = starts_[firstRow]; true;) {
        const qsizetype next = nextRowStart(t, start);
        if (next >= t.size() && !endsWithLineEnd(t, start, next))
            break;
        const qsizetype rowStart = std::min(next, t.size());
        if (rowStart >= syncFrom) {
            const qsizetype old = rowStart - delta;
            const auto found = std::lower_bound(starts_.begin() + qsizetype(firstRow) + 1, starts_.end(), old);
            if (found != starts_.end() && *found == old) {
                resume = size_t(found - starts_.begin());
                break;
            }
        }
        fresh.push_back(rowStart);
        if (rowStart == t.size())
            break;
        start = rowStart;
    }

    // Room for the rows first: once the text has changed, nothing may fail.
    const size_t replacedRows = resume - (firstRow + 1);
    if (fresh.size() > replacedRows) {
        const size_t needed = starts_.size() + fresh.size() - replacedRows;
        if (needed > starts_.capacity())
            starts_.reserve(std::max(needed, starts_.capacity() + starts_.capacity() / 2));
    }
    text_.replace(from, length, inserted);

    const auto first = starts_.begin() + qsizetype(firstRow) + 1;
    if (fresh.size() == replacedRows) {
        std::copy(fresh.begin(), fresh.end(), first);
    } else {
        starts_.erase(first, first + qsizetype(replacedRows));
        starts_.insert(starts_.begin() + qsizetype(firstRow) + 1, fresh.begin(), fresh.end());
    }
    if (delta != 0) {
        for (size_t i = firstRow + 1 + fresh.size(); i < starts_.size(); ++i)
            starts_[i] += delta;
    }

    if (inOneLine)
        count_ += inLineChange;
    else
        count_ += countNonBlankLines(QStringView(text_).mid(lineStart, lineEnd + delta - lineStart)) - before;
    return removed;
}

int PaneBuffer::countChangeInLine(qsizetype from, qsizetype length, QStringView removed, QStringView inserted) const
{
    // The line's count changes only if the edit turns it from blank to not,
    // or back; the rest of the line decides, read outward from the edit up
    // to its first character that is not white space.
    const bool hadContent = !isBlank(removed);
    if (hadContent == !isBlank(inserted))
        return 0;
    for (qsizetype i = from - 1; i >= 0 && text_.at(i) != QLatin1Char('\n'); --i) {
        if (!text_.at(i).isSpace())
            return 0;
    }
    for (qsizetype i = from + length; i < text_.size() && text_.at(i) != QLatin1Char('\n'); ++i) {
        if (!text_.at(i).isSpace())
            return 0;
    }
    return hadContent ? -1 : 1;
}

qsizetype PaneBuffer::rowNext(qsizetype row) const
{
    return row + 1 < rowCount() ? starts_[size_t(row + 1)] : text_.size();
}

qsizetype PaneBuffer::rowEnd(qsizetype row) const
{
    const qsizetype start = starts_[size_t(row)];
    const qsizetype next = rowNext(row);
    if (next == start)
        return next;
    const QChar last = text_.at(next - 1);
    if (last == QLatin1Char('\n'))
        return next - 2 >= start && text_.at(next - 2) == QLatin1Char('\r') ? next - 2 : next - 1;
    return isLineEndCharacter(last.unicode()) ? next - 1 : next;
}

QStringView PaneBuffer::rowText(qsizetype row) const
{
    const qsizetype start = starts_[size_t(row)];
    return QStringView(text_).mid(start, rowEnd(row) - start);
}

qsizetype PaneBuffer::rowAt(qsizetype position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max<qsizetype>(0, (after - starts_.begin()) - 1);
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
    p = std::clamp<qsizetype>(p, 0, text_.size());
    if (p > 0 && p < text_.size()) {
        const QChar before = text_.at(p - 1);
        const QChar at = text_.at(p);
        if ((before == QLatin1Char('\r') && at == QLatin1Char('\n')) || (before.isHighSurrogate() && at.isLowSurrogate()))
            return p - 1;
    }
    return p;
}

qsizetype PaneBuffer::lineFeedLineStart(qsizetype position) const
{
    // A line feed only ever ends a row.
    qsizetype row = rowAt(position);
    while (row > 0 && text_.at(starts_[size_t(row)] - 1) != QLatin1Char('\n'))
        --row;
    return starts_[size_t(row)];
}

qsizetype PaneBuffer::lineFeedLineEnd(qsizetype position) const
{
    for (qsizetype row = rowAt(position); row < rowCount(); ++row) {
        const qsizetype next = rowNext(row);
        if (next > starts_[size_t(row)] && text_.at(next - 1) == QLatin1Char('\n') && next - 1 >= position)
            return next - 1;
    }
    return text_.size();
}

} // namespace orvanel::platform::pane
