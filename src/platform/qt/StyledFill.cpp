#include "platform/qt/StyledFill.h"

#include "platform/qt/CaretInPlace.h"
#include "platform/qt/PaneLineEnds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace orvanel::platform {

StyledFill::StyledFill() : alignments_(1, PaneAlignment::Default) {}

void StyledFill::append(const QString& text)
{
    text_ += text;
    for (QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            alignments_.push_back(PaneAlignment::Default);
    }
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
    QString text = text_;
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void StyledFill::layInto(QTextDocument& document, QTextEdit* edit)
{
    // Lines end in line separators within a paragraph of the document, and
    // a new paragraph starts where the alignment changes or a group is full.
    // The text's own separators are marked as such (see PaneLineEnds.h).
    constexpr int kLinesPerParagraph = 64;
    constexpr qsizetype kCharsPerParagraph = 8192;
    QString body;
    body.reserve(text_.size());
    std::vector<std::pair<qsizetype, QString>> literal;
    std::vector<std::pair<qsizetype, PaneAlignment>> blockStarts{{0, alignments_.front()}};
    size_t paragraph = 0;
    int groupLines = 0;
    qsizetype groupStart = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < text_.size(); ++i) {
        const char16_t c = text_.at(i).unicode();
        const bool lineEnd = c == u'\r' || c == u'\n';
        if (!lineEnd && c != 0x2028 && c != 0x2029 && c != 0xFDD0 && c != 0xFDD1)
            continue;
        body += QStringView(text_).mid(copied, i - copied);
        copied = i + 1;
        if (!lineEnd) {
            literal.emplace_back(body.size(), QString(QChar(c)));
            body += QChar::LineSeparator;
            continue;
        }
        const PaneAlignment next = paragraph + 1 < alignments_.size() ? alignments_[paragraph + 1] : alignments_.back();
        const bool alike = next == alignments_[std::min(paragraph, alignments_.size() - 1)];
        ++paragraph;
        if (!alike || ++groupLines >= kLinesPerParagraph || body.size() - groupStart >= kCharsPerParagraph) {
            body += QLatin1Char('\n');
            groupLines = 0;
            groupStart = body.size();
            blockStarts.emplace_back(body.size(), next);
        } else {
            body += QChar::LineSeparator;
        }
    }
    body += QStringView(text_).mid(copied);
    text_ = QString();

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
        pane::markSeparators(document, origin, literal);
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
