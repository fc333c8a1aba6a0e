// Filling a pane with a long text in one operation. A text document pays for
// every paragraph it makes, so lines are grouped: within a group they are
// joined by line separators, and groups are paragraphs. Reading the pane back
// (paneText, toPlainText) gives line feeds for both, so the text is the same;
// only the document's inner paragraphs differ.
#pragma once

#include <QString>

class QTextEdit;

namespace orvanel::platform {

// Replaces the whole text of the pane. The first leadingParagraphs lines stay
// paragraphs of their own (a title line that is aligned on its own).
void fillPane(QTextEdit& pane, const QString& text, int leadingParagraphs = 0);

// The text as fillPane hands it to the document (exposed for tests).
QString groupedLines(const QString& text, int leadingParagraphs, int linesPerParagraph);

} // namespace orvanel::platform
