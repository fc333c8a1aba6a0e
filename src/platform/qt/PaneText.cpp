/*
 * Reads a pane's text back out by turning each separator in the document into the text it stands
 * for: its mark where it carries one, otherwise the document's default line end. The range
 * overload does all the work, the whole-document overload passes it the full range, and the pane
 * overload first prefers a staging pane's staged text.
 */
#include "platform/qt/PaneText.h"

#include "platform/qt/PaneLineEnds.h"
#include "platform/qt/StagingPane.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace orvanel::platform {

QString paneText(const QTextDocument& document, int from, int to)
{
    // characterCount includes the paragraph separator that ends every document, so the last
    // readable position is one less; max keeps an empty count at zero.
    const int end = std::max(0, document.characterCount() - 1);
    from = std::clamp(from, 0, end);
    to = std::clamp(to, from, end);
    QString raw;
    // The whole document is read directly, without building a cursor.
    if (from == 0 && to == end) {
        raw = document.toRawText();
    } else {
        QTextCursor cursor(const_cast<QTextDocument*>(&document));
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        raw = cursor.selectedText();
    }
    const QString lineEnd = pane::defaultLineEnd(document);
    const std::vector<std::pair<int, QString>> marks = pane::markedSeparators(document, from, to);
    // With no marks and a one-character line end, the length never changes, so the raw string is
    // rewritten in place.
    if (marks.empty() && lineEnd.size() == 1) {
        // Every separator stands for the one line end: replaced in place.
        const QChar end1 = lineEnd.at(0);
        for (QChar& c : raw) {
            if (pane::isSeparator(c))
                c = end1;
        }
        return raw;
    }
    QString text;
    text.reserve(raw.size() + raw.size() / 16);
    size_t mark = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (!pane::isSeparator(raw.at(i)))
            continue;
        text += QStringView(raw).mid(copied, i - copied);
        // Marks come in position order, so the index only moves forward; raw index i is document
        // position from + i, e.g. from 10 and i 3 match a mark at 13.
        while (mark < marks.size() && marks[mark].first < from + i)
            ++mark;
        if (mark < marks.size() && marks[mark].first == from + i)
            text += marks[mark].second;
        else
            text += lineEnd;
        copied = i + 1;
    }
    text += QStringView(raw).mid(copied);
    return text;
}

QString paneText(const QTextDocument& document)
{
    return paneText(document, 0, std::max(0, document.characterCount() - 1));
}

QString paneText(const QTextEdit& pane)
{
    if (const auto* staging = qobject_cast<const StagingPane*>(&pane)) {
        if (const QString* staged = staging->stagedText())
            return *staged;
    }
    return paneText(*pane.document());
}

} // namespace orvanel::platform
