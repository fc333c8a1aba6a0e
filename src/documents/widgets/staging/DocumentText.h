// The text of a Qt text document as the program reads it: paragraph and line
// separators as line feeds, no-break spaces kept (toPlainText would turn them
// into spaces).
#pragma once

#include <QString>

class QTextDocument;

namespace orvanel::documents {

QString documentText(const QTextDocument& document);

} // namespace orvanel::documents
