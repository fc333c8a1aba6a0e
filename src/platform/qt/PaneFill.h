// The one way a text goes into a pane: a whole fill, an insertion at a cursor
// (paste, drop) and clearing. Long lists and long lines go in as one
// operation in the form PaneLineEnds.h describes; paneText reads them back.
#pragma once

#include "platform/qt/PaneFormWriter.h"

#include <QString>
#include <QStringView>

class QTextCharFormat;
class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

// Replaces the whole text of the pane (no undo step, as setPlainText). The
// first leadingParagraphs lines stay paragraphs of their own (a title line
// that is aligned on its own). A text handed over (moved in) is let go as soon
// as the pane's form of it is written, so that the document's own copy can
// take its memory.
void fillPane(QTextEdit& pane, QString text, int leadingParagraphs = 0);
void fillPane(QTextDocument& document, QString text, int leadingParagraphs = 0);
// The same for a document that an edit is to be given: the text takes the
// format that the edit's own fill gives it (its caret's).
void fillPane(QTextDocument& document, QString text, int leadingParagraphs, const QTextCharFormat& format);

// Inserts text at the cursor in place of its selection, as one undo step; the
// cursor ends after the inserted text.
void insertIntoPane(QTextCursor& cursor, const QString& text);

// Empties the pane; its line end is a line feed again.
void clearPane(QTextEdit& pane);

// The text in the form the document is handed it (see PaneFormWriter.h).
PaneForm paneForm(QStringView text, QStringView lineEnd, int leadingParagraphs, int linesPerParagraph);

// The first line end in the text ("\r\n", "\r" or "\n"; "\n" when there is none).
QString firstLineEnd(QStringView text);

} // namespace orvanel::platform
