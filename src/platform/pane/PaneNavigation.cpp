#include "platform/pane/PaneNavigation.h"

#include "platform/pane/CaretStops.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextLine>

#include <algorithm>
#include <cstdlib>

namespace orvanel::platform::pane {

PaneNavigation::PaneNavigation(const PaneBuffer& buffer, const PaneLayouts& layouts)
    : buffer_(buffer)
    , layouts_(layouts)
{
}

PaneNavigation::~PaneNavigation() = default;

// The layout's boundaries are not trusted blindly: before an emoji that
// follows some scripts (Devanagari, Thai, Tamil...) Qt can give one inside
// the emoji's surrogate pair, or the position it was asked from. A caret
// move always gets past at least one whole character, and never stops
// inside a pair.
qsizetype PaneNavigation::nextCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const
{
    const qsizetype row = layouts_.rowAt(position);
    const qsizetype start = layouts_.start(row);
    const qsizetype end = layouts_.end(row);
    if (position < end) {
        if (mode == QTextLayout::SkipWords)
            return wordMove(position, true); // read around the position, within its line
        const int next = layouts_.layout(row).nextCursorPosition(int(position - start), mode);
        qsizetype at = std::min(start + next, end);
        if (at <= position)
            at = position + 1;
        if (at < end && joinedUnits(buffer_.at(at - 1), buffer_.at(at)))
            ++at;
        return at;
    }
    // Over the line end, a CR LF pair at once.
    return row + 1 < buffer_.rowCount() ? layouts_.start(row + 1) : position;
}

qsizetype PaneNavigation::previousCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const
{
    qsizetype row = layouts_.rowAt(position);
    if (position == layouts_.start(row)) {
        if (row == 0)
            return 0;
        --row;
        // Before the line end of the row above; a cut row goes on into it.
        if (buffer_.rowEndsLine(row))
            return layouts_.end(row);
    }
    if (mode == QTextLayout::SkipWords)
        return wordMove(position, false);
    const qsizetype start = layouts_.start(row);
    qsizetype at = start + layouts_.layout(row).previousCursorPosition(int(position - start), mode);
    if (at >= position)
        at = position - 1;
    if (at > start && joinedUnits(buffer_.at(at - 1), buffer_.at(at)))
        --at;
    return at;
}

qsizetype PaneNavigation::characterBefore(qsizetype position) const
{
    if (position <= 0)
        return 0;
    return position >= 2 && joinedUnits(buffer_.at(position - 2), buffer_.at(position - 1)) ? position - 2
                                                                                            : position - 1;
}

qreal PaneNavigation::caretX(qsizetype position) const
{
    const LinePlace place = layouts_.placeOf(position);
    return layouts_.layout(place.row).lineAt(place.line).cursorToX(int(position - layouts_.start(place.row)));
}

qsizetype PaneNavigation::verticalMove(qsizetype position, int lines, qreal x) const
{
    LinePlace place = layouts_.placeOf(position);
    // As far as the text goes, keeping the caret's x.
    for (int i = 0; i < std::abs(lines); ++i) {
        if (!(lines > 0 ? layouts_.next(place) : layouts_.previous(place)))
            break;
    }
    return positionOnLine(place, x);
}

qsizetype PaneNavigation::positionOnLine(LinePlace place, qreal x) const
{
    const QTextLine line = layouts_.layout(place.row).lineAt(place.line);
    return std::min(layouts_.start(place.row) + line.xToCursor(x), layouts_.end(place.row));
}

qsizetype PaneNavigation::lineStartOf(qsizetype position) const
{
    const LinePlace place = layouts_.placeOf(position);
    return layouts_.start(place.row) + layouts_.layout(place.row).lineAt(place.line).textStart();
}

qsizetype PaneNavigation::lineEndOf(qsizetype position) const
{
    const LinePlace place = layouts_.placeOf(position);
    const QTextLine line = layouts_.layout(place.row).lineAt(place.line);
    const qsizetype start = layouts_.start(place.row);
    qsizetype end = start + line.textStart() + line.textLength();
    // (The text's last row has no line end, and is no cut row either.)
    const bool wrapped = place.line + 1 < layouts_.lineCount(place.row)
                         || (!buffer_.rowEndsLine(place.row) && place.row + 1 < buffer_.rowCount());
    // A wrapped line ends with the space it was wrapped at; the caret goes before it.
    if (wrapped && end > start + line.textStart() && buffer_.at(end - 1).isSpace())
        --end;
    return std::min(end, layouts_.end(place.row));
}

bool PaneNavigation::onFirstLine(qsizetype position) const
{
    LinePlace place = layouts_.placeOf(position);
    return !layouts_.previous(place);
}

bool PaneNavigation::onLastLine(qsizetype position) const
{
    LinePlace place = layouts_.placeOf(position);
    return !layouts_.next(place);
}

qsizetype PaneNavigation::lineStartOfRow(qsizetype row) const
{
    // A long line is shown in several rows; all but its last end without a line end.
    return buffer_.rowStart(buffer_.firstRowOfLine(row));
}

qsizetype PaneNavigation::lineEndOfRow(qsizetype row) const { return buffer_.rowEnd(buffer_.lastRowOfLine(row)); }

qsizetype PaneNavigation::lineNextOfRow(qsizetype row) const { return buffer_.rowNext(buffer_.lastRowOfLine(row)); }

PaneNavigation::Stretch PaneNavigation::stretchAround(qsizetype position) const
{
    // The rows of the line on either side of the position's own, so that a
    // word across the cut between two rows reads as one.
    const qsizetype row = buffer_.rowAt(position);
    qsizetype first = row;
    qsizetype last = row;
    if (first > 0 && !buffer_.rowEndsLine(first - 1))
        --first;
    if (last + 1 < buffer_.rowCount() && !buffer_.rowEndsLine(last))
        ++last;
    const qsizetype start = buffer_.rowStart(first);
    return {start, buffer_.mid(start, buffer_.rowEnd(last) - start)};
}

qsizetype PaneNavigation::wordMove(qsizetype position, bool forward) const
{
    const auto [start, stretch] = stretchAround(position);
    QTextLayout words(stretch, layouts_.font());
    const int at = int(position - start);
    return start
           + (forward ? words.nextCursorPosition(at, QTextLayout::SkipWords)
                      : words.previousCursorPosition(at, QTextLayout::SkipWords));
}

// The word a text edit's double click takes at the position.
std::pair<qsizetype, qsizetype> PaneNavigation::wordAt(qsizetype position) const
{
    const auto [start, document] = wordDocumentAround(position);
    QTextCursor cursor(document);
    cursor.setPosition(int(position - start));
    cursor.select(QTextCursor::WordUnderCursor);
    return {start + cursor.selectionStart(), start + cursor.selectionEnd()};
}

std::optional<qsizetype> PaneNavigation::wordEdge(qsizetype position, bool startOfWord) const
{
    const auto [start, document] = wordDocumentAround(position);
    QTextCursor cursor(document);
    cursor.setPosition(int(position - start));
    if (!cursor.movePosition(startOfWord ? QTextCursor::StartOfWord : QTextCursor::EndOfWord))
        return std::nullopt;
    return start + cursor.position();
}

// The rows of the line around a position in a text document of its own: a
// text cursor there finds the word boundaries exactly as a text edit's cursor
// does, and a word across the cut between two rows is one word.
std::pair<qsizetype, QTextDocument*> PaneNavigation::wordDocumentAround(qsizetype position) const
{
    auto [start, rowText] = stretchAround(position);
    // Characters a text document would take for frame boundaries stand in as
    // other characters of the same length.
    for (QChar& c : rowText) {
        if (c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1)
            c = QChar(0xFFFD);
    }
    if (!wordDocument_)
        wordDocument_ = std::make_unique<QTextDocument>();
    if (rowText != wordDocumentText_) {
        wordDocument_->setPlainText(rowText);
        wordDocumentText_ = rowText;
    }
    return {start, wordDocument_.get()};
}

} // namespace orvanel::platform::pane
