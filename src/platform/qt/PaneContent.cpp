#include "platform/qt/PaneContent.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

namespace orvanel::platform {

namespace {

bool isBlankRun(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace

bool paneHasContent(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!isBlankRun(block.text()))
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
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        // A soft line break inside a paragraph also ends a line.
        qsizetype start = 0;
        for (qsizetype i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text.at(i) == QChar::LineSeparator) {
                if (!isBlankRun(QStringView(text).mid(start, i - start)))
                    ++count;
                start = i + 1;
            }
        }
    }
    return count;
}

} // namespace orvanel::platform
