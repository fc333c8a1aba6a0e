#include "platform/pane/PaneNavigation.h"

#include "platform/pane/CaretStops.h"

#include <QTextLine>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

namespace orvanel::platform::pane {

namespace {

// The classes of characters a text document's word moves go by (QTextLayout's
// SkipWords, QTextCursor's StartOfWord and EndOfWord in Qt 6.4): white space,
// the separators listed here, everything else; no word move goes past the end
// of its paragraph. A line separator (U+2028) is white space inside one.
enum class WordClass : unsigned char { Letter, Separator, Space, ParagraphEnd };

// A word move reads no further either way than this, so that no key waits on
// a scan through millions of letters without a space (a blob pasted in);
// Qt's box reads the whole paragraph, laying all of it out.
constexpr qsizetype kLongestWordRun = qsizetype(1) << 20;

constexpr std::array<WordClass, 128> kAsciiWordClasses = [] {
    std::array<WordClass, 128> classes{};
    for (const char c : std::string_view(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\"))
        classes[size_t(c)] = WordClass::Separator;
    for (const char c : std::string_view(" \t\v\f"))
        classes[size_t(c)] = WordClass::Space;
    classes['\n'] = classes['\r'] = WordClass::ParagraphEnd;
    return classes;
}();

// Loops over millions of letters ask this: the common scripts are answered
// without QChar's tables.
inline WordClass wordClassOf(char16_t c)
{
    if (c < 0x80)
        return kAsciiWordClasses[c];
    if (c < 0x1680) // the first space past Latin-1
        return c == 0x85 || c == 0xA0 ? WordClass::Space : WordClass::Letter;
    if (c > 0x3000) // the last
        return WordClass::Letter;
    if (c == QChar::ParagraphSeparator)
        return WordClass::ParagraphEnd;
    return QChar::isSpace(c) ? WordClass::Space : WordClass::Letter;
}

WordClass wordClassAt(const PaneBuffer& buffer, qsizetype position)
{
    if (position < 0 || position >= buffer.size())
        return WordClass::ParagraphEnd;
    return wordClassOf(buffer.at(position).unicode());
}

// Where the run of characters of a class that goes on at the position ends,
// read a row at a time (its line end after it), but for kLongestWordRun.
qsizetype runEnd(const PaneBuffer& buffer, qsizetype position, WordClass of)
{
    const qsizetype limit = std::min(buffer.size(), position + kLongestWordRun);
    for (qsizetype row = buffer.rowAt(position); position < limit; ++row) {
        const qsizetype start = buffer.rowStart(row);
        const QStringView text = buffer.rowText(row).first(std::min(buffer.rowEnd(row), limit) - start);
        qsizetype i = position - start;
        while (i < text.size() && wordClassOf(text[i].unicode()) == of)
            ++i;
        position = start + i;
        if (i < text.size())
            return position;
        for (const qsizetype next = std::min(buffer.rowNext(row), limit); position < next; ++position) {
            if (wordClassOf(buffer.at(position).unicode()) != of)
                return position;
        }
    }
    // Cut short: not between the halves of a character.
    return buffer.caretPosition(position);
}

// Where the run of characters of a class that goes on before the position
// starts, but for kLongestWordRun.
qsizetype runStart(const PaneBuffer& buffer, qsizetype position, WordClass of)
{
    const qsizetype limit = std::max<qsizetype>(0, position - kLongestWordRun);
    for (qsizetype row = position > 0 ? buffer.rowAt(position - 1) : 0; position > limit; --row) {
        for (const qsizetype end = std::max(buffer.rowEnd(row), limit); position > end; --position) {
            if (wordClassOf(buffer.at(position - 1).unicode()) != of)
                return position;
        }
        if (position == limit)
            break;
        const qsizetype start = std::max(buffer.rowStart(row), limit);
        const QStringView text = buffer.rowText(row).sliced(start - buffer.rowStart(row));
        qsizetype i = position - start;
        while (i > 0 && wordClassOf(text[i - 1].unicode()) == of)
            --i;
        position = start + i;
        if (i > 0)
            return position;
    }
    // Cut short: not between the halves of a character.
    return buffer.caretPosition(position);
}

// Over the word or the run of separators at the position, and, if asked,
// the white space after it.
qsizetype wordForward(const PaneBuffer& buffer, qsizetype position, bool overSpaces)
{
    const WordClass first = wordClassAt(buffer, position);
    if (first == WordClass::Letter || first == WordClass::Separator)
        position = runEnd(buffer, position, first);
    return overSpaces ? runEnd(buffer, position, WordClass::Space) : position;
}

// Back over white space, then the word or the run of separators before it.
qsizetype wordBackward(const PaneBuffer& buffer, qsizetype position)
{
    position = runStart(buffer, position, WordClass::Space);
    const WordClass last = wordClassAt(buffer, position - 1);
    if (last == WordClass::Letter || last == WordClass::Separator)
        position = runStart(buffer, position, last);
    return position;
}

} // namespace

PaneNavigation::PaneNavigation(const PaneBuffer& buffer, const PaneLayouts& layouts)
    : buffer_(buffer)
    , layouts_(layouts)
{
}

// The layout's boundaries are not trusted blindly: before an emoji that
// follows some scripts (Devanagari, Thai, Tamil...) Qt can give one inside
// the emoji's surrogate pair, or the position it was asked from. A caret
// move always gets past at least one whole character, and never stops
// inside a pair.
qsizetype PaneNavigation::nextCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const
{
    // Through a line separator, over the rows of a long line.
    if (mode == QTextLayout::SkipWords && wordClassAt(buffer_, position) != WordClass::ParagraphEnd)
        return wordForward(buffer_, position, true);
    const qsizetype row = layouts_.rowAt(position);
    const qsizetype start = layouts_.start(row);
    const qsizetype end = layouts_.end(row);
    if (position < end) {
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
    if (mode == QTextLayout::SkipWords && wordClassAt(buffer_, position - 1) != WordClass::ParagraphEnd)
        return wordBackward(buffer_, position);
    qsizetype row = layouts_.rowAt(position);
    if (position == layouts_.start(row)) {
        if (row == 0)
            return 0;
        --row;
        // Before the line end of the row above; a cut row goes on into it.
        if (buffer_.rowEndsLine(row))
            return layouts_.end(row);
    }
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

// The paragraphs are the layouts': the rows they lay out in one direction.
bool PaneNavigation::endsParagraph(qsizetype row) const { return layouts_.endsParagraph(row); }

qsizetype PaneNavigation::paragraphStartOfRow(qsizetype row) const
{
    return buffer_.rowStart(layouts_.firstRowOfParagraph(row));
}

qsizetype PaneNavigation::paragraphEndOfRow(qsizetype row) const
{
    return buffer_.rowEnd(layouts_.lastRowOfParagraph(row));
}

qsizetype PaneNavigation::paragraphNextOfRow(qsizetype row) const
{
    return buffer_.rowNext(layouts_.lastRowOfParagraph(row));
}

// The word a text edit's double click takes at the position
// (QTextCursor::WordUnderCursor): from the start of the word, its end.
std::pair<qsizetype, qsizetype> PaneNavigation::wordAt(qsizetype position) const
{
    const qsizetype from = wordEdge(position, true).value_or(position);
    return {from, wordEdge(from, false).value_or(from)};
}

// As QTextCursor's StartOfWord and EndOfWord move, and fail.
std::optional<qsizetype> PaneNavigation::wordEdge(qsizetype position, bool startOfWord) const
{
    const WordClass after = wordClassAt(buffer_, position);
    if (!startOfWord) {
        if (after == WordClass::ParagraphEnd)
            return std::nullopt;
        const qsizetype end = wordForward(buffer_, position, false);
        return end != position ? std::optional(end) : std::nullopt;
    }
    const WordClass before = wordClassAt(buffer_, position - 1);
    if (before == WordClass::ParagraphEnd)
        return std::nullopt;
    // At a paragraph's end only after a word; elsewhere from one unit on, so
    // that the start of a word is its own start.
    if (after == WordClass::ParagraphEnd)
        return before == WordClass::Letter ? std::optional(wordBackward(buffer_, position)) : std::nullopt;
    return wordBackward(buffer_, position + 1);
}

} // namespace orvanel::platform::pane
