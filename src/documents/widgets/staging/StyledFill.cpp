/*
 * Gathers a styled text whole (its characters, its character formats as ranges and one alignment
 * per paragraph) and then writes it into a QTextDocument in one edit block. append() adds text and
 * an alignment slot per paragraph end, while style() grows a run of contiguous ranges. A style
 * that reaches back before the ranges' end is set aside as a restyle and applied after the text is
 * inserted. layInto() inserts range by range, applies the restyles, sets the non-default
 * alignments block by block and then resets the fill to empty.
 */
#include "documents/widgets/staging/StyledFill.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace orvanel::documents {

using platform::appendPlainText;
using platform::PaneAlignment;
using platform::plainTextOf;

// One alignment from the start: even an empty fill has one paragraph.
StyledFill::StyledFill()
    : alignments_(1, PaneAlignment::Default)
{
}

void StyledFill::append(const QString& text)
{
    // The callback runs once per paragraph end and adds that paragraph's alignment slot; a true
    // result is remembered so plainText() turns line separators into line feeds.
    if (appendPlainText(text_, text, [this](qsizetype) { alignments_.push_back(PaneAlignment::Default); }))
        hasLineSeparators_ = true;
}

void StyledFill::reserve(qsizetype characters)
{
    if (characters > 0)
        text_.reserve(text_.size() + characters);
}

void StyledFill::style(qsizetype start, qsizetype length, const QTextCharFormat& format)
{
    const qsizetype end = start + length;
    // Ranges are contiguous, so the last range's end is how far the text is styled.
    const qsizetype covered = ranges_.empty() ? 0 : ranges_.back().end;
    // A style that starts before that point cannot extend the contiguous ranges, so it is kept
    // aside and applied over the inserted text in layInto().
    if (start < covered) {
        restyles_.push_back({start, length, format});
        return;
    }
    // Text appended since the last style takes that style, as it would
    // have when typed after it.
    if (start > covered) {
        // On an empty list the gap before the first style gets the default format: style(5, 3,
        // bold) gives {5, default} and then {8, bold}.
        if (ranges_.empty())
            ranges_.push_back({start, QTextCharFormat()});
        else
            ranges_.back().end = start;
    }
    // Equal formats merge: style(0, 4, A) then style(4, 2, A) leave one range ending at 6.
    if (!ranges_.empty() && ranges_.back().format == format)
        ranges_.back().end = end;
    else
        ranges_.push_back({end, format});
}

void StyledFill::setAlignment(qsizetype paragraph, PaneAlignment alignment)
{
    if (paragraph >= 0 && paragraph < qsizetype(alignments_.size()))
        alignments_[size_t(paragraph)] = alignment;
}

PaneAlignment StyledFill::alignment(qsizetype paragraph) const
{
    return paragraph >= 0 && paragraph < qsizetype(alignments_.size()) ? alignments_[size_t(paragraph)]
                                                                       : PaneAlignment::Default;
}

QString StyledFill::plainText() const { return plainTextOf(text_, hasLineSeparators_); }

void StyledFill::layInto(QTextDocument& document)
{
    QTextCursor cursor(&document);
    // The last character is the document's final paragraph separator, so this is the end of its
    // text; origin maps fill offsets to document positions.
    cursor.setPosition(document.characterCount() - 1);
    const int origin = cursor.position();
    const int firstParagraph = cursor.blockNumber();
    cursor.beginEditBlock();
    qsizetype done = 0;
    QTextCharFormat last;
    for (const StyledRange& range : ranges_) {
        // Clamping to the text and keeping the furthest end ensures no stretch is inserted twice
        // and nothing past the text is asked for.
        const qsizetype end = std::min(range.end, text_.size());
        if (end > done)
            cursor.insertText(text_.mid(done, end - done), range.format);
        done = std::max(done, end);
        last = range.format;
    }
    // Unstyled trailing text takes the last range's format, or the default format when there are
    // no ranges.
    if (done < text_.size())
        cursor.insertText(text_.mid(done), last);
    for (const Restyle& restyle : restyles_) {
        QTextCursor styled(&document);
        styled.setPosition(origin + int(restyle.start));
        styled.setPosition(origin + int(restyle.start + restyle.length), QTextCursor::KeepAnchor);
        styled.setCharFormat(restyle.format);
    }
    // A paragraph of the fill is a paragraph of the document.
    QTextBlock block = document.findBlockByNumber(firstParagraph);
    // The fill's paragraph i is document block firstParagraph + i; Default leaves the block's own
    // format untouched.
    for (PaneAlignment alignment : alignments_) {
        if (!block.isValid())
            break;
        if (alignment != PaneAlignment::Default) {
            QTextBlockFormat format;
            format.setAlignment(qtAlignment(alignment));
            QTextCursor(block).mergeBlockFormat(format);
        }
        block = block.next();
    }
    // Closing the edit block makes the whole fill one undo step; the fill is then reset for reuse.
    cursor.endEditBlock();
    *this = StyledFill();
}

} // namespace orvanel::documents
