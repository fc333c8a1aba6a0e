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
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (result.at(i) != QLatin1Char('\n'))
            continue;
        // The document makes one paragraph break of a carriage return and the
        // line feed after it; a line separator there would add a second line end.
        if (i > 0 && result.at(i - 1) == QLatin1Char('\r'))
            continue;
        ++line;
        // Paragraph breaks after each leading line and after every group.
        if (line > leadingParagraphs && (line - leadingParagraphs) % linesPerParagraph != 0)
            result[i] = QChar::LineSeparator;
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
