// The styled pane over a Qt text document (and, when given, the QTextEdit
// that shows it, whose caret and selection then follow setSelection).
#pragma once

#include "platform/StyledTextPane.h"

#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <vector>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace orvanel::platform {

class QtTextDocumentPane final : public StyledTextPane {
public:
    explicit QtTextDocumentPane(QTextEdit& edit);
    explicit QtTextDocumentPane(QTextDocument& document);
    ~QtTextDocumentPane() override;

    void clear() override;
    void appendText(const QString& text) override;
    qsizetype textLength() const override;
    QString plainText() const override;

    void setSelection(qsizetype start, qsizetype length) override;
    qsizetype selectionStart() const override { return selectionStart_; }
    qsizetype selectionLength() const override { return selectionLength_; }
    void setSelectionStyle(const CharacterStyle& style) override;

    qsizetype paragraphCount() const override;
    void setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment) override;
    PaneAlignment paragraphAlignment(qsizetype paragraph) const override;

    // One undo step and no layout per edit while a document is laid in; the
    // text edit's caret and selection are set once at the end.
    void beginBulkEdit() override;
    void endBulkEdit() override;

private:
    void showSelection();
    QTextCharFormat formatOf(const CharacterStyle& style) const;
    void layIn();
    void forgetGathered();

    // A document filled anew inside a bulk edit is laid in whole at its end:
    // the text, its styles as ranges and the paragraphs' alignments are
    // gathered until then, so that the document makes a paragraph per group
    // of lines alike, not per line, and styles per change of style.
    struct StyledRange {
        qsizetype end = 0;
        QTextCharFormat format;
    };
    struct Restyle {
        qsizetype start = 0;
        qsizetype length = 0;
        QTextCharFormat format;
    };
    bool filling_ = false;
    QString pending_;
    std::vector<StyledRange> ranges_;  // in order, each from the end of the one before
    std::vector<Restyle> restyles_;    // styles of text before the ranges' end
    std::vector<PaneAlignment> alignments_;
    std::optional<CharacterStyle> lastStyle_;
    QTextCharFormat lastFormat_;

    std::unique_ptr<QTextCursor> bulkCursor_;
    int bulkDepth_ = 0;
    QTextEdit* edit_ = nullptr;
    QTextDocument* document_ = nullptr;
    qsizetype selectionStart_ = 0;
    qsizetype selectionLength_ = 0;
};

} // namespace orvanel::platform
