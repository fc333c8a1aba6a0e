// Cheap questions about a pane's text that must not copy the whole text: the
// button rules ask them after every change, also of panes holding long lists.
#pragma once

class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

// True when the text holds anything but white space. Stops at the first
// visible character, so a long list costs no more than its first line.
bool paneHasContent(const QTextDocument& document);
bool paneHasContent(const QTextEdit& pane);

// Number of lines that are not blank after trimming (lines end at line feeds,
// which a pane keeps as paragraph or line separators).
int nonBlankLineCount(const QTextDocument& document);

} // namespace orvanel::platform
