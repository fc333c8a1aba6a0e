#include "platform/qt/PaneLineEnds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariant>

#include <algorithm>
#include <unordered_map>

namespace orvanel::platform::pane {

namespace {
constexpr const char* kDefaultLineEnd = "orvanelLineEnd";
}

QString defaultLineEnd(const QTextDocument& document)
{
    const QVariant value = document.property(kDefaultLineEnd);
    return value.isValid() ? value.toString() : QStringLiteral("\n");
}

void setDefaultLineEnd(QTextDocument& document, const QString& lineEnd)
{
    document.setProperty(kDefaultLineEnd, lineEnd);
}

namespace {

// A document holds few formats, and a fragment can only carry one of them: when
// none is marked, no separator is, and the blocks need no walk (a list typed or
// pasted a line a paragraph has as many blocks as lines).
bool anyFormatMarked(const QTextDocument& document)
{
    const QList<QTextFormat> formats = document.allFormats();
    return std::any_of(formats.begin(), formats.end(),
                       [](const QTextFormat& format) { return format.hasProperty(kLineEndProperty); });
}

} // namespace

std::vector<std::pair<int, QString>> markedSeparators(const QTextDocument& document, int from, int to)
{
    std::vector<std::pair<int, QString>> marks;
    if (!anyFormatMarked(document))
        return marks;
    // Fragments share a few formats: each is asked about its mark once.
    std::unordered_map<int, bool> marked;
    auto isMarked = [&](int index, const auto& formatOf) {
        auto found = marked.find(index);
        if (found == marked.end())
            found = marked.emplace(index, formatOf().hasProperty(kLineEndProperty)).first;
        return found->second;
    };
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            if (!isMarked(fragment.charFormatIndex(), [&] { return fragment.charFormat(); }))
                continue;
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start >= end)
                continue;
            const QString mark = fragment.charFormat().property(kLineEndProperty).toString();
            const QString text = fragment.text();
            for (int p = start; p < end; ++p) {
                if (text.at(p - fragment.position()) == QChar::LineSeparator)
                    marks.emplace_back(p, mark);
            }
        }
        // The paragraph break at the block's end carries its own format, which
        // the next block reports as its character format.
        const int breakAt = block.position() + block.length() - 1;
        const QTextBlock next = block.next();
        if (next.isValid() && breakAt >= from && breakAt < to && isMarked(next.charFormatIndex(), [&] { return next.charFormat(); }))
            marks.emplace_back(breakAt, next.charFormat().property(kLineEndProperty).toString());
    }
    return marks;
}

void markSeparators(QTextDocument& document, int start, const std::vector<std::pair<qsizetype, QString>>& marks)
{
    QTextCursor cursor(&document);
    for (const auto& [offset, standsFor] : marks) {
        cursor.setPosition(start + int(offset));
        cursor.setPosition(start + int(offset) + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(kLineEndProperty, standsFor);
        cursor.mergeCharFormat(format);
    }
}

} // namespace orvanel::platform::pane
