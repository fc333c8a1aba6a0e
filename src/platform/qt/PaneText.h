// The one way a pane's text comes out: exactly the text that went in through
// PaneFill (line ends of every kind, no-break spaces, the user's own line and
// paragraph separators), with typed line breaks as the pane's line end.
// QTextEdit::toPlainText would turn no-break spaces into spaces and every
// line end into a line feed.
#pragma once

#include <QString>

class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

QString paneText(const QTextDocument& document);
// A staging pane's staged text, when it holds one, is its text.
QString paneText(const QTextEdit& pane);

// The text between two document positions (a selection).
QString paneText(const QTextDocument& document, int from, int to);

} // namespace orvanel::platform
