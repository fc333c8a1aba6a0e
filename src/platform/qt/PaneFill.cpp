#include "platform/qt/PaneFill.h"

#include <QTextEdit>

namespace orvanel::platform {

namespace {
constexpr int kLinesPerParagraph = 64;
}

QString groupedLines(const QString& text, int leadingParagraphs, int linesPerParagraph)
{
    QString result = text;
    int line = 0;
    for (QChar& c : result) {
        if (c != QLatin1Char('\n'))
            continue;
        ++line;
        // Paragraph breaks after each leading line and after every group.
        if (line > leadingParagraphs && (line - leadingParagraphs) % linesPerParagraph != 0)
            c = QChar::LineSeparator;
    }
    return result;
}

void fillPane(QTextEdit& pane, const QString& text, int leadingParagraphs)
{
    // Short texts go in as they are: one paragraph a line.
    if (text.size() < 4096)
        pane.setPlainText(text);
    else
        pane.setPlainText(groupedLines(text, leadingParagraphs, kLinesPerParagraph));
}

} // namespace orvanel::platform
