// Reading and writing a text pane's whole text as the program means it: line
// feeds between lines, no-break spaces kept (QTextEdit::toPlainText turns them
// into spaces, and a carriage return into a paragraph break).
#pragma once

#include <QString>

class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

QString paneText(const QTextDocument& document);
QString paneText(const QTextEdit& pane);

} // namespace orvanel::platform
