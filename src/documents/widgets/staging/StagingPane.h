// The hidden pane that holds the list last staged: the exact text of a list
// pane that was copied, saved (also when the save panel is cancelled), stored
// in the database or shared, which those commands hand to the clipboard, the
// file, the database or the share service themselves; and the file "Load
// List" read (styled, for RTF), whose text goes on into "Unsorted List". A
// drop and "Sort List Again" leave it empty. No command reads it back: only
// the HTML export, which no menu offers, reads its document for the styled
// runs. So it keeps the text it holds as text, exactly, and fills its
// document only when something asks for the document itself.
#pragma once

#include "documents/widgets/staging/StyledFill.h"

#include <QString>
#include <QTextEdit>

#include <optional>

class QTextDocument;

namespace orvanel::documents {

class StagingPane : public QTextEdit {
    Q_OBJECT
public:
    explicit StagingPane(QWidget* parent = nullptr);

    // The pane's whole text becomes this text.
    void stage(const QString& text);
    // The same for a styled text, which goes into the document with its styles.
    void stageStyled(StyledFill fill);
    void clearStaged() { stage(QString()); }

    // The text the pane holds, exactly as it was staged; after a change made
    // to the document directly, the document's text.
    QString text() const;

    // The document holding the pane's text, filled with what was staged first.
    QTextDocument& filledDocument() const;

private:
    void documentChanged();

    QString text_;
    mutable std::optional<StyledFill> styled_;
    mutable bool pending_ = false; // the document has yet to take in what was staged
    mutable bool filling_ = false;
    bool documentHoldsText_ = false;
};

} // namespace orvanel::documents
