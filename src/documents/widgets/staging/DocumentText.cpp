#include "documents/widgets/staging/DocumentText.h"

#include <QTextDocument>

namespace orvanel::documents {

QString documentText(const QTextDocument& document)
{
    QString text = document.toRawText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    // The document's own last paragraph end is no part of the text.
    if (text.endsWith(QLatin1Char('\n')) && text.size() > document.characterCount() - 1)
        text.chop(1);
    return text;
}

} // namespace orvanel::documents
