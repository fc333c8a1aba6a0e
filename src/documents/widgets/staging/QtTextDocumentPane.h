// The styled pane over a Qt text document (and, when given, the QTextEdit
// that shows it, whose caret and selection then follow setSelection).
#pragma once

#include "documents/widgets/staging/StyledFill.h"
#include "platform/StyledTextPane.h"

#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>

class QTextCursor;
class QTextDocument;
class QTextEdit;

namespace orvanel::documents {

class QtTextDocumentPane final : public platform::StyledTextPane {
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
    void setSelectionStyle(const platform::CharacterStyle& style) override;

    qsizetype paragraphCount() const override;
    void setParagraphAlignment(qsizetype paragraph, platform::PaneAlignment alignment) override;
    platform::PaneAlignment paragraphAlignment(qsizetype paragraph) const override;

    // One undo step and no layout per edit while a document is laid in; the
    // text edit's caret and selection are set once at the end.
    void beginBulkEdit() override;
    void endBulkEdit() override;
    void expectText(qsizetype characters) override;

private:
    void showSelection();
    QTextCharFormat formatOf(const platform::CharacterStyle& style) const;
    QTextDocument& document() const;

    // A document filled anew inside a bulk edit is gathered whole and laid in
    // at its end; a hidden staging pane keeps it until its document is wanted.
    bool filling_ = false;
    StyledFill fill_;
    std::optional<platform::CharacterStyle> lastStyle_;
    QTextCharFormat lastFormat_;

    std::unique_ptr<QTextCursor> bulkCursor_;
    int bulkDepth_ = 0;
    QTextEdit* edit_ = nullptr;
    QTextDocument* document_ = nullptr;
    qsizetype selectionStart_ = 0;
    qsizetype selectionLength_ = 0;
};

} // namespace orvanel::documents
