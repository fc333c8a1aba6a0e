// The hidden pane a list passes through on its way to the clipboard, a file
// or the database, and that a loaded file is read into (styled, for RTF).
// Nobody sees it, so it keeps the text it holds as text, exactly, and fills
// its document (the styled runs, which only the HTML export reads) when
// something asks for the document itself.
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
    mutable bool pending_ = false;  // the document has yet to take in what was staged
    mutable bool filling_ = false;
    bool documentHoldsText_ = false;
};

} // namespace orvanel::documents
