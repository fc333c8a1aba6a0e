// QTextDocument behind the styled pane interface.
#include "platform/qt/QtTextDocumentPane.h"

#include "platform/qt/PaneText.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace orvanel::platform {

namespace {

// Sizes from a file are kept within what a font can sensibly take.
constexpr double kMaxPointSize = 1638;

} // namespace

QtTextDocumentPane::QtTextDocumentPane(QTextEdit& edit) : edit_(&edit), document_(edit.document()) {}

QtTextDocumentPane::QtTextDocumentPane(QTextDocument& document) : document_(&document) {}

QtTextDocumentPane::~QtTextDocumentPane() {
    while (bulkDepth_ > 0)
        endBulkEdit();
}

void QtTextDocumentPane::beginBulkEdit() {
    if (bulkDepth_++ == 0) {
        bulkCursor_ = std::make_unique<QTextCursor>(document_);
        bulkCursor_->beginEditBlock();
        // A document filled anew is laid out a screenful first and the rest
        // later, but only when the whole fill is one change from empty.
        if (document_->isEmpty())
            document_->clear();
    }
}

void QtTextDocumentPane::endBulkEdit() {
    if (bulkDepth_ == 0 || --bulkDepth_ > 0)
        return;
    bulkCursor_->endEditBlock();
    bulkCursor_.reset();
    showSelection();
}

void QtTextDocumentPane::showSelection() {
    if (!edit_)
        return;
    QTextCursor cursor(document_);
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void QtTextDocumentPane::clear() {
    if (edit_)
        edit_->clear();
    else
        document_->clear();
    selectionStart_ = selectionLength_ = 0;
}

void QtTextDocumentPane::appendText(const QString& text) {
    if (bulkCursor_) {
        // setPosition, not movePosition: moving asks the block for its text
        // direction, a scan of the whole paragraph on every append.
        bulkCursor_->setPosition(document_->characterCount() - 1);
        bulkCursor_->insertText(text);
        return;
    }
    QTextCursor cursor(document_);
    cursor.setPosition(document_->characterCount() - 1);
    cursor.insertText(text);
}

qsizetype QtTextDocumentPane::textLength() const {
    // The document always ends with one paragraph separator of its own.
    return std::max(0, document_->characterCount() - 1);
}

QString QtTextDocumentPane::plainText() const {
    return paneText(*document_);
}

void QtTextDocumentPane::setSelection(qsizetype start, qsizetype length) {
    const qsizetype size = textLength();
    start = std::clamp<qsizetype>(start, 0, size);
    length = std::clamp<qsizetype>(length, 0, size - start);
    selectionStart_ = start;
    selectionLength_ = length;
    if (bulkDepth_ == 0)
        showSelection();
}

void QtTextDocumentPane::setSelectionStyle(const CharacterStyle& style) {
    if (selectionLength_ <= 0)
        return;
    QTextCursor cursor(document_);
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    if (!style.fontName.isEmpty())
        format.setFontFamilies({style.fontName});
    if (style.fontSize > 0)
        format.setFontPointSize(std::min(style.fontSize, kMaxPointSize));
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setForeground(QColor::fromRgb(QRgb(style.textColor | 0xFF000000u)));
    // Replaced, not merged: appended text takes the format of the text before
    // it, and a run without a font or size must show in the pane's own.
    cursor.setCharFormat(format);
}

qsizetype QtTextDocumentPane::paragraphCount() const {
    return document_->blockCount();
}

void QtTextDocumentPane::setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment) {
    const QTextBlock block = document_->findBlockByNumber(int(paragraph));
    if (!block.isValid())
        return;
    Qt::Alignment flags = Qt::AlignLeft;
    if (alignment == PaneAlignment::Center)
        flags = Qt::AlignHCenter;
    else if (alignment == PaneAlignment::Right)
        flags = Qt::AlignRight;
    // The sink sets the last paragraph's alignment after every run: most
    // calls change nothing.
    const QTextBlockFormat current = block.blockFormat();
    if (current.hasProperty(QTextFormat::BlockAlignment) && (current.alignment() & Qt::AlignHorizontal_Mask) == flags)
        return;
    QTextCursor cursor(block);
    QTextBlockFormat format;
    format.setAlignment(flags);
    cursor.mergeBlockFormat(format);
}

PaneAlignment QtTextDocumentPane::paragraphAlignment(qsizetype paragraph) const {
    const QTextBlock block = document_->findBlockByNumber(int(paragraph));
    if (!block.isValid())
        return PaneAlignment::Default;
    const Qt::Alignment flags = block.blockFormat().alignment();
    if (flags & Qt::AlignHCenter)
        return PaneAlignment::Center;
    if (flags & Qt::AlignRight)
        return PaneAlignment::Right;
    if (block.blockFormat().hasProperty(QTextFormat::BlockAlignment))
        return PaneAlignment::Left;
    return PaneAlignment::Default;
}

} // namespace orvanel::platform
