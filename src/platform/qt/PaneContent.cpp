/*
 * Answers questions about a pane's text by walking the document's blocks, never copying the whole
 * text. paneHasContent stops at the first block holding a non-space character. nonBlankLineCount
 * splits lines at separators and block ends, skips marked separators that stand for no line end,
 * and counts the lines that hold a non-space character. A count stored as a document property is
 * reused while the document's revision and character count still match.
 */
#include "platform/qt/PaneContent.h"

#include "platform/qt/PaneLineEnds.h"

#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QVariant>

namespace orvanel::platform {

namespace {

// A remembered count holds for the document's revision and length it was
// taken at; every change to the text moves the revision on.
constexpr char kRememberedCount[] = "orvanelNonBlankLines";

QList<qint64> countKey(const QTextDocument& document, int count)
{
    return {document.revision(), document.characterCount(), count};
}

} // namespace

bool isWhiteSpace(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

void rememberNonBlankLineCount(QTextDocument& document, int count)
{
    document.setProperty(kRememberedCount, QVariant::fromValue(countKey(document, count)));
}

bool paneHasContent(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isWhiteSpace(block.text()))
            return true;
    }
    return false;
}

bool paneHasContent(const QTextEdit& pane)
{
    return paneHasContent(*pane.document());
}

int nonBlankLineCount(const QTextDocument& document)
{
    const auto remembered = document.property(kRememberedCount).value<QList<qint64>>();
    // An absent property gives an empty list; otherwise the key is rebuilt with the stored count,
    // so only the revision and character count decide whether it still holds.
    if (remembered.size() == 3 && remembered == countKey(document, int(remembered[2])))
        return int(remembered[2]);

    // Lines end at separators, except the marked ones that stand for no line
    // end (the cuts in a very long line).
    const auto marks = pane::markedSeparators(document, 0, document.characterCount());
    auto endsLine = [](const QString& standsFor) {
        for (QChar c : standsFor) {
            if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || pane::isSeparator(c))
                return true;
        }
        return false;
    };
    size_t mark = 0;
    int count = 0;
    bool blank = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        const int position = block.position();
        // i runs up to text.size() inclusive, so each block's end, its paragraph break, is handled
        // as a separator too.
        for (qsizetype i = 0; i <= text.size(); ++i) {
            const bool atEnd = i == text.size();
            if (!atEnd && !pane::isSeparator(text.at(i))) {
                if (blank && !text.at(i).isSpace())
                    blank = false;
                continue;
            }
            // The last block's end is no line end; its line is counted after the loop instead.
            if (atEnd && !block.next().isValid())
                break;
            // Marks come in position order, so a single index moves forward through them across
            // all blocks.
            while (mark < marks.size() && marks[mark].first < position + i)
                ++mark;
            if (mark < marks.size() && marks[mark].first == position + i && !endsLine(marks[mark].second))
                continue;
            if (!blank)
                ++count;
            blank = true;
        }
    }
    if (!blank)
        ++count;
    return count;
}

} // namespace orvanel::platform
