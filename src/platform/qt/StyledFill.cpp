#include "platform/qt/StyledFill.h"

#include "platform/qt/CaretInPlace.h"
#include "platform/qt/PaneFormWriter.h"
#include "platform/qt/PaneLineEnds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvanel::platform {

StyledFill::StyledFill() : alignments_(1, PaneAlignment::Default) {}

QStringView StyledFill::append(const QString& text)
{
    const qsizetype from = text_.size();
    text_ += text;
    // Paragraph ends come as carriage returns and read back as line feeds:
    // kept as line feeds, the text read back is the gathered text itself.
    char16_t* added = reinterpret_cast<char16_t*>(text_.data() + from);
    const qsizetype n = text_.size() - from;
    const auto take = [&](qsizetype i) {
        if (added[i] == u'\r')
            added[i] = u'\n';
        if (added[i] == u'\n')
            alignments_.push_back(PaneAlignment::Default);
    };
    qsizetype i = 0;
#if defined(__SSE2__)
    // A long fill is mostly characters between line ends: eight at a time
    // are looked at, and only the line ends among them are taken.
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(added + i));
        // Two mask bits per character.
        for (unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, cr), _mm_cmpeq_epi16(v, lf))));
             mask != 0; mask &= mask - 1, mask &= mask - 1)
            take(i + __builtin_ctz(mask) / 2);
    }
#endif
    for (; i < n; ++i)
        take(i);
    return QStringView(text_).sliced(from);
}

void StyledFill::reserve(qsizetype characters)
{
    if (characters > 0)
        text_.reserve(text_.size() + characters);
}

void StyledFill::style(qsizetype start, qsizetype length, const QTextCharFormat& format)
{
    const qsizetype end = start + length;
    const qsizetype covered = ranges_.empty() ? 0 : ranges_.back().end;
    if (start < covered) {
        restyles_.push_back({start, length, format});
        return;
    }
    // Text appended since the last style takes that style, as it would
    // have when typed after it.
    if (start > covered) {
        if (ranges_.empty())
            ranges_.push_back({start, QTextCharFormat()});
        else
            ranges_.back().end = start;
    }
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

QString StyledFill::plainText() const
{
    return text_;
}

void StyledFill::layInto(QTextDocument& document, QTextEdit* edit)
{
    // Lines are grouped into paragraphs as in any long fill, and a new
    // paragraph also starts where the alignment changes. Line ends of either
    // kind read back as line feeds; the text's own separators are marked.
    PaneForm form;
    form.body.reserve(text_.size());
    PaneFormWriter writer(form, u"\n", 0, kLinesPerParagraph, false);
    std::vector<std::pair<qsizetype, PaneAlignment>> blockStarts{{0, alignments_.front()}};
    size_t paragraph = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const QChar c = text_.at(i);
        if (!takesSeparator(c))
            continue;
        const bool lineEnd = c == QLatin1Char('\n');
        writer.text(QStringView(text_).mid(copied, i - copied));
        copied = i + 1;
        const PaneAlignment current = alignments_[std::min(paragraph, alignments_.size() - 1)];
        if (!lineEnd) {
            if (writer.separator(QStringView(text_).mid(i, 1), false))
                blockStarts.emplace_back(form.body.size(), current);
            continue;
        }
        const PaneAlignment next = paragraph + 1 < alignments_.size() ? alignments_[paragraph + 1] : alignments_.back();
        ++paragraph;
        if (writer.separator(u"\n", true, next != current))
            blockStarts.emplace_back(form.body.size(), next);
    }
    writer.text(QStringView(text_).mid(copied));
    text_ = QString();
    const QString& body = form.body;

    QTextCursor cursor(&document);
    cursor.setPosition(document.characterCount() - 1);
    const int origin = cursor.position();
    // Paragraphs made by the insertion take the format of the one it starts
    // in: given the first group's alignment first, only groups aligned
    // otherwise need a format of their own afterwards.
    const QTextBlockFormat baseFormat = cursor.blockFormat();
    auto alignedFormat = [&](PaneAlignment alignment) {
        QTextBlockFormat format = baseFormat;
        if (alignment != PaneAlignment::Default)
            format.setAlignment(alignment == PaneAlignment::Center  ? Qt::AlignHCenter
                                : alignment == PaneAlignment::Right ? Qt::AlignRight
                                                                    : Qt::AlignLeft);
        return format;
    };
    const PaneAlignment firstAlignment = blockStarts.front().second;
    if (firstAlignment != PaneAlignment::Default)
        cursor.setBlockFormat(alignedFormat(firstAlignment));
    insertWithCaretInPlace(edit, [&] {
        qsizetype done = 0;
        QTextCharFormat last;
        for (const StyledRange& range : ranges_) {
            const qsizetype end = std::min(range.end, body.size());
            if (end > done)
                cursor.insertText(body.mid(done, end - done), range.format);
            done = std::max(done, end);
            last = range.format;
        }
        if (done < body.size())
            cursor.insertText(body.mid(done), last);
        for (const Restyle& restyle : restyles_) {
            QTextCursor styled(&document);
            styled.setPosition(origin + int(restyle.start));
            styled.setPosition(origin + int(restyle.start + restyle.length), QTextCursor::KeepAnchor);
            styled.setCharFormat(restyle.format);
        }
        pane::markSeparators(document, origin, form.marks);
        QTextBlock block = document.findBlock(origin);
        for (const auto& [position, alignment] : blockStarts) {
            while (block.isValid() && block.position() < origin + position)
                block = block.next();
            if (!block.isValid())
                break;
            if (alignment == firstAlignment)
                continue;
            QTextCursor(block).setBlockFormat(alignedFormat(alignment));
        }
    });
    *this = StyledFill();
}

} // namespace orvanel::platform
