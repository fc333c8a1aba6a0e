#include "platform/qt/PaneText.h"

#include <QTextDocument>
#include <QTextEdit>

namespace orvanel::platform {

QString paneText(const QTextDocument& document)
{
    QString text = document.toRawText();
    // Paragraph and line separators are how the document holds line ends.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    return text;
}

QString paneText(const QTextEdit& pane)
{
    return paneText(*pane.document());
}

} // namespace orvanel::platform
