// QTextDocument behind the styled pane interface.
#include "platform/qt/QtTextDocumentPane.h"

#include "platform/qt/PaneLineEnds.h"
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
        if (document_->isEmpty()) {
            // A document filled anew is laid out a screenful first and the
            // rest later, but only when the whole fill is one change from empty.
            document_->clear();
            filling_ = true;
            forgetGathered();
        }
    }
}

void QtTextDocumentPane::endBulkEdit() {
    if (bulkDepth_ == 0 || --bulkDepth_ > 0)
        return;
    if (filling_)
        layIn();
    bulkCursor_->endEditBlock();
    bulkCursor_.reset();
    showSelection();
}

void QtTextDocumentPane::showSelection() {
    if (!edit_)
        return;
    // Moving the caret lays the document out up to it: where it already is,
    // it is left alone (a long text laid in anew has not been laid out yet).
    const QTextCursor current = edit_->textCursor();
    if (current.anchor() == selectionStart_ && current.position() == selectionStart_ + selectionLength_)
        return;
    QTextCursor cursor(document_);
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
}

void QtTextDocumentPane::forgetGathered() {
    pending_.clear();
    ranges_.clear();
    restyles_.clear();
    alignments_.assign(1, PaneAlignment::Default);
}

void QtTextDocumentPane::clear() {
    if (filling_)
        forgetGathered();
    if (edit_)
        edit_->clear();
    else
        document_->clear();
    selectionStart_ = selectionLength_ = 0;
}

void QtTextDocumentPane::appendText(const QString& text) {
    if (filling_) {
        pending_ += text;
        for (QChar c : text) {
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
                alignments_.push_back(PaneAlignment::Default);
        }
        return;
    }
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
    if (filling_)
        return pending_.size();
    // The document always ends with one paragraph separator of its own.
    return std::max(0, document_->characterCount() - 1);
}

QString QtTextDocumentPane::plainText() const {
    if (filling_) {
        QString text = pending_;
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }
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

QTextCharFormat QtTextDocumentPane::formatOf(const CharacterStyle& style) const {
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

void QtTextDocumentPane::setSelectionStyle(const CharacterStyle& style) {
    if (selectionLength_ <= 0)
        return;
    if (filling_) {
        const qsizetype start = selectionStart_;
        const qsizetype end = selectionStart_ + selectionLength_;
        const qsizetype covered = ranges_.empty() ? 0 : ranges_.back().end;
        // A file's runs mostly repeat the style before: it is made only once.
        if (!lastStyle_ || !(*lastStyle_ == style)) {
            lastStyle_ = style;
            lastFormat_ = formatOf(style);
        }
        const QTextCharFormat& format = lastFormat_;
        if (start < covered) {
            restyles_.push_back({start, selectionLength_, format});
            return;
        }
        // Text appended since the last style takes that style, as it would
        // have when typed after it.
        if (start > covered) {
            if (ranges_.empty())
                ranges_.push_back({start, QTextCharFormat()});
            else
                ranges_.back().end = start;
        }
        if (!ranges_.empty() && ranges_.back().format == format)
            ranges_.back().end = end;
        else
            ranges_.push_back({end, format});
        return;
    }
    const QTextCharFormat format = formatOf(style);
    QTextCursor cursor(document_);
    cursor.setPosition(int(selectionStart_));
    cursor.setPosition(int(selectionStart_ + selectionLength_), QTextCursor::KeepAnchor);
    // Replaced, not merged: appended text takes the format of the text before
    // it, and a run without a font or size must show in the pane's own.
    cursor.setCharFormat(format);
}

void QtTextDocumentPane::layIn() {
    filling_ = false;
    // Lines end in line separators within a paragraph of the document, and
    // a new paragraph starts where the alignment changes or a group is full.
    // The text's own separators are marked as such (see PaneLineEnds.h).
    constexpr int kLinesPerParagraph = 64;
    constexpr qsizetype kCharsPerParagraph = 8192;
    QString body;
    body.reserve(pending_.size());
    std::vector<std::pair<qsizetype, QString>> literal;
    std::vector<std::pair<qsizetype, PaneAlignment>> blockStarts{{0, alignments_.front()}};
    size_t paragraph = 0;
    int groupLines = 0;
    qsizetype groupStart = 0;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < pending_.size(); ++i) {
        const char16_t c = pending_.at(i).unicode();
        const bool lineEnd = c == u'\r' || c == u'\n';
        if (!lineEnd && c != 0x2028 && c != 0x2029 && c != 0xFDD0 && c != 0xFDD1)
            continue;
        body += QStringView(pending_).mid(copied, i - copied);
        copied = i + 1;
        if (!lineEnd) {
            literal.emplace_back(body.size(), QString(QChar(c)));
            body += QChar::LineSeparator;
            continue;
        }
        const PaneAlignment next = paragraph + 1 < alignments_.size() ? alignments_[paragraph + 1] : alignments_.back();
        const bool alike = next == alignments_[std::min(paragraph, alignments_.size() - 1)];
        ++paragraph;
        if (!alike || ++groupLines >= kLinesPerParagraph || body.size() - groupStart >= kCharsPerParagraph) {
            body += QLatin1Char('\n');
            groupLines = 0;
            groupStart = body.size();
            blockStarts.emplace_back(body.size(), next);
        } else {
            body += QChar::LineSeparator;
        }
    }
    body += QStringView(pending_).mid(copied);
    pending_.clear();

    QTextCursor cursor(document_);
    cursor.setPosition(document_->characterCount() - 1);
    const int origin = cursor.position();
    // Paragraphs made by the insertion take the format of the one it starts
    // in: given the first group's alignment first, only groups aligned
    // otherwise need a format of their own afterwards.
    const QTextBlockFormat baseFormat = cursor.blockFormat();
    auto alignedFormat = [&](PaneAlignment alignment) {
        QTextBlockFormat format = baseFormat;
        if (alignment != PaneAlignment::Default)
            format.setAlignment(alignment == PaneAlignment::Center  ? Qt::AlignHCenter
                                : alignment == PaneAlignment::Right ? Qt::AlignRight
                                                                    : Qt::AlignLeft);
        return format;
    };
    const PaneAlignment firstAlignment = blockStarts.front().second;
    if (firstAlignment != PaneAlignment::Default)
        cursor.setBlockFormat(alignedFormat(firstAlignment));
    // The edit's caret stays where it is instead of moving along to the end.
    QTextCursor caret;
    if (edit_) {
        caret = edit_->textCursor();
        caret.setKeepPositionOnInsert(true);
        edit_->setTextCursor(caret);
    }
    qsizetype done = 0;
    QTextCharFormat last;
    for (const StyledRange& range : ranges_) {
        const qsizetype end = std::min(range.end, body.size());
        if (end > done)
            cursor.insertText(body.mid(done, end - done), range.format);
        done = std::max(done, end);
        last = range.format;
    }
    if (done < body.size())
        cursor.insertText(body.mid(done), last);
    ranges_.clear();
    for (const Restyle& restyle : restyles_) {
        QTextCursor styled(document_);
        styled.setPosition(origin + int(restyle.start));
        styled.setPosition(origin + int(restyle.start + restyle.length), QTextCursor::KeepAnchor);
        styled.setCharFormat(restyle.format);
    }
    restyles_.clear();
    pane::markSeparators(*document_, origin, literal);
    QTextBlock block = document_->findBlock(origin);
    for (const auto& [position, alignment] : blockStarts) {
        while (block.isValid() && block.position() < origin + position)
            block = block.next();
        if (!block.isValid())
            break;
        if (alignment == firstAlignment)
            continue;
        QTextCursor(block).setBlockFormat(alignedFormat(alignment));
    }
    if (edit_) {
        // Its anchor moved along all the same: the caret is collapsed where it
        // stayed, before the document's layout hears of the change.
        caret = edit_->textCursor();
        caret.setKeepPositionOnInsert(false);
        caret.clearSelection();
        edit_->setTextCursor(caret);
    }
}

qsizetype QtTextDocumentPane::paragraphCount() const {
    if (filling_)
        return qsizetype(alignments_.size());
    return document_->blockCount();
}

void QtTextDocumentPane::setParagraphAlignment(qsizetype paragraph, PaneAlignment alignment) {
    if (filling_) {
        if (paragraph >= 0 && paragraph < qsizetype(alignments_.size()))
            alignments_[size_t(paragraph)] = alignment;
        return;
    }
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
    if (filling_)
        return paragraph >= 0 && paragraph < qsizetype(alignments_.size()) ? alignments_[size_t(paragraph)]
                                                                            : PaneAlignment::Default;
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
