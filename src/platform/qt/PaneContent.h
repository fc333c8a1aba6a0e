// Cheap questions about a pane's text that must not copy the whole text: the
// button rules ask them after every change, also of panes holding long lists.
#pragma once

class QTextDocument;
class QTextEdit;

#include <QStringView>

namespace orvanel::platform {

// True when the text holds nothing but white space (or nothing).
bool isWhiteSpace(QStringView text);

// True when the text holds anything but white space. Stops at the first
// visible character, so a long list costs no more than its first line.
bool paneHasContent(const QTextDocument& document);
bool paneHasContent(const QTextEdit& pane);

// Number of lines that are not blank after trimming. Lines end at the pane's
// separators, except those that only cut a very long line (PaneLineEnds.h).
int nonBlankLineCount(const QTextDocument& document);

// Tells the document the count of its text as it is now: a fill that counted
// the lines on its way in spares nonBlankLineCount the walk over a long list
// until the text changes.
void rememberNonBlankLineCount(QTextDocument& document, int count);

} // namespace orvanel::platform
