// The one way a text goes into a pane: a whole fill, an insertion at a cursor
// (paste, drop) and clearing. Long lists and long lines go in as one
// operation in the form PaneLineEnds.h describes; paneText reads them back.
#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

// Replaces the whole text of the pane (no undo step, as setPlainText). The
// first leadingParagraphs lines stay paragraphs of their own (a title line
// that is aligned on its own).
void fillPane(QTextEdit& pane, const QString& text, int leadingParagraphs = 0);
void fillPane(QTextDocument& document, const QString& text, int leadingParagraphs = 0);

// Inserts text at the cursor in place of its selection, as one undo step; the
// cursor ends after the inserted text.
void insertIntoPane(QTextCursor& cursor, const QString& text);

// Empties the pane; its line end is a line feed again.
void clearPane(QTextEdit& pane);

// The text as the document is handed it: body holds one character per line
// end ('\n' for a paragraph break, after every linesPerParagraph lines, a
// line separator otherwise) and per cut of a long line, and marks the
// body positions of the separators that stand for something other than
// lineEnd, with what they stand for.
struct PaneForm {
    QString body;
    std::vector<std::pair<qsizetype, QString>> marks;
};
PaneForm paneForm(QStringView text, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph);

// The first line end in the text ("\r\n", "\r" or "\n"; "\n" when there is none).
QString firstLineEnd(QStringView text);

} // namespace orvanel::platform
