// QTextDocument behind the styled pane interface.
#include "documents/widgets/staging/QtTextDocumentPane.h"

#include "documents/widgets/staging/DocumentText.h"
#include "documents/widgets/staging/StagingPane.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace orvanel::documents {

using platform::CharacterStyle;
using platform::PaneAlignment;

namespace {

// Sizes from a file are kept within what a font can sensibly take.
constexpr double kMaxPointSize = 1638;

} // namespace

QtTextDocumentPane::QtTextDocumentPane(QTextEdit& edit)
    : edit_(&edit)
    , document_(edit.document())
{
}

QtTextDocumentPane::QtTextDocumentPane(QTextDocument& document)
    : document_(&document)
{
}

QtTextDocumentPane::~QtTextDocumentPane()
{
    while (bulkDepth_ > 0)
        endBulkEdit();
}

QTextDocument& QtTextDocumentPane::document() const
{
    // A staging pane's document may still have to take in what was staged.
    if (auto* staging = qobject_cast<StagingPane*>(edit_))
        return staging->filledDocument();
    return *document_;
}

void QtTextDocumentPane::beginBulkEdit()
{
    if (bulkDepth_++ == 0) {
        bulkCursor_ = std::make_unique<QTextCursor>(&document());
        bulkCursor_->beginEditBlock();
        if (document_->isEmpty()) {
            // A document filled anew is laid out a screenful first and the
            // rest later, but only when the whole fill is one change from empty.
            document_->clear();
            filling_ = true;
            fill_ = StyledFill();
        }
    }
}

void QtTextDocumentPane::endBulkEdit()
{
    if (bulkDepth_ == 0 || --bulkDepth_ > 0)
        return;
    // Nobody sees a staging pane: what it was filled with goes into its
    // document only when something reads the document itself.
    auto* staging = filling_ ? qobject_cast<StagingPane*>(edit_) : nullptr;
    if (filling_ && !staging)
        fill_.layInto(*document_);
    filling_ = false;
    bulkCursor_->endEditBlock();
    bulkCursor_.reset();
    if (staging) {
        staging->stageStyled(std::exchange(fill_, StyledFill()));
        return;
    }
    showSelection();
}

void QtTextDocumentPane::showSelection()
{
    if (!edit_)
        return;
    // Moving the caret lays the document out up to it: where it already is,
    // it is left alone (a long text laid in anew has not been laid out yet).
    const QTextCursor current = edit_->textCursor();
    if (current.anchor() == selectionStart_ && current.position() == selectionStart_ + selectionLength_)
        return;
    QTextCursor cursor(&document());
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void QtTextDocumentPane::clear()
{
    if (filling_)
        fill_ = StyledFill();
    if (auto* staging = qobject_cast<StagingPane*>(edit_))
        staging->clearStaged();
    if (edit_)
        edit_->clear();
    else
        document_->clear();
    selectionStart_ = selectionLength_ = 0;
}

void QtTextDocumentPane::expectText(qsizetype characters)
{
    // Only a fill gathered whole can use the room; a document grows its own way.
    if (filling_)
        fill_.reserve(characters);
}

void QtTextDocumentPane::appendText(const QString& text)
{
    if (filling_) {
        fill_.append(text);
        return;
    }
    if (bulkCursor_) {
        // setPosition, not movePosition: moving asks the block for its text
        // direction, a scan of the whole paragraph on every append.
        bulkCursor_->setPosition(document_->characterCount() - 1);
        bulkCursor_->insertText(text);
        return;
    }
    QTextDocument& target = document();
    QTextCursor cursor(&target);
    cursor.setPosition(target.characterCount() - 1);
    cursor.insertText(text);
}

qsizetype QtTextDocumentPane::textLength() const
{
    if (filling_)
        return fill_.size();
    // The document always ends with one paragraph separator of its own.
    return std::max(0, document().characterCount() - 1);
}

QString QtTextDocumentPane::plainText() const
{
    if (filling_)
        return fill_.plainText();
    if (auto* staging = qobject_cast<const StagingPane*>(edit_))
        return staging->text();
    return documentText(document());
}

void QtTextDocumentPane::setSelection(qsizetype start, qsizetype length)
{
    const qsizetype size = textLength();
    start = std::clamp<qsizetype>(start, 0, size);
    length = std::clamp<qsizetype>(length, 0, size - start);
    selectionStart_ = start;
    selectionLength_ = length;
    if (bulkDepth_ == 0)
        showSelection();
}

QTextCharFormat QtTextDocumentPane::formatOf(const CharacterStyle& style) const
{
    QTextCharFormat format;
    if (!style.fontName.isEmpty())
        format.setFontFamilies({style.fontName});
    if (style.fontSize > 0)
        format.setFontPointSize(std::min(style.fontSize, kMaxPointSize));
    format.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.italic);
    format.setFontUnderline(style.underline);
    format.setForeground(QColor::fromRgb(QRgb(style.textColor | 0xFF000000u)));
    return format;
}

void QtTextDocumentPane::setSelectionStyle(const CharacterStyle& style)
{
    if (selectionLength_ <= 0)
        return;
    if (filling_) {
        // A file's runs mostly repeat the style before: it is made only once.
        if (!lastStyle_ || !(*lastStyle_ == style)) {
            lastStyle_ = style;
            lastFormat_ = formatOf(style);
        }
        fill_.style(selectionStart_, selectionLength_, lastFormat_);
        return;
    }
    const QTextCharFormat format = formatOf(style);
    QTextCursor cursor(&document());
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    // Replaced, not merged: appended text takes the format of the text before
    // it, and a run without a font or size must show in the pane's own.
    cursor.setCharFormat(format);
}

qsizetype QtTextDocumentPane::paragraphCount() const
{
    if (filling_)
        return fill_.paragraphCount();
    return document().blockCount();
}

void QtTextDocumentPane::setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment)
{
    if (filling_) {
        fill_.setAlignment(paragraph, alignment);
        return;
    }
    const QTextBlock block = document().findBlockByNumber(int(paragraph));
    if (!block.isValid())
        return;
    const Qt::Alignment flags = qtAlignment(alignment);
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

PaneAlignment QtTextDocumentPane::paragraphAlignment(qsizetype paragraph) const
{
    if (filling_)
        return fill_.alignment(paragraph);
    const QTextBlock block = document().findBlockByNumber(int(paragraph));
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

} // namespace orvanel::documents
