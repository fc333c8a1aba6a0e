// The hidden pane that a list passes through on its way to the clipboard.
// Nobody sees it, and filling a document with a long list costs more than all
// the rest of a copy, so a plain text staged here is kept as text and put into
// the document only when the document itself is wanted (its styled runs). A
// styled text read into it is kept gathered the same way.
// Reading the pane's text (paneText) gives the staged text exactly. Any change
// made to the document directly (a styled text read into it, setPlainText,
// clear) replaces the staged text.
#pragma once

#include "platform/qt/ListPane.h"
#include "platform/qt/StyledFill.h"

#include <QString>

#include <optional>

class QTextDocument;

namespace orvanel::platform {

class StagingPane : public ListPane {
    Q_OBJECT
public:
    explicit StagingPane(QWidget* parent = nullptr);

    // Holds the text as the pane's whole text, without a document fill.
    void stage(const QString& text);
    // The same for a styled text, which goes into the document with its styles.
    void stageStyled(StyledFill fill);

    // The staged text, or null while the document itself holds the pane's text.
    const QString* stagedText() const { return pending_ ? &staged_ : nullptr; }

    // The document holding the pane's text, filled with a staged text first.
    QTextDocument& filledDocument() const;

    // Forgets a staged text; the document's own text is the pane's again.
    void dropStaged();

private:
    void documentChanged();

    mutable QString staged_;
    mutable std::optional<StyledFill> styled_;
    mutable bool pending_ = false;
    mutable bool filling_ = false;
};

} // namespace orvanel::platform
