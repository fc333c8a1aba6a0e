#include "platform/qt/ListPane.h"

#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneLineEnds.h"
#include "platform/qt/PaneText.h"

#include <QMimeData>
#include <QTextCursor>

#include <memory>

namespace orvanel::platform {

ListPane::ListPane(QWidget* parent) : QTextEdit(parent)
{
    connect(this, &QTextEdit::currentCharFormatChanged, this, &ListPane::keepTypingUnmarked);
}

void ListPane::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    if (acceptRichText() && source->hasHtml()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    if (!source->hasText())
        return;
    const QString text = source->text();
    if (document()->isEmpty() && !textCursor().hasSelection()) {
        // Into an empty pane: the pane's caret moves along to the end, and the
        // view stays at the start rather than laying out the whole text at once.
        QTextCursor cursor(document());
        insertIntoPane(cursor, text);
        return;
    }
    QTextCursor cursor = textCursor();
    insertIntoPane(cursor, text);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* ListPane::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    if (acceptRichText()) {
        // A styled pane offers its styles too; the text is always the exact one.
        const std::unique_ptr<QMimeData> styled(QTextEdit::createMimeDataFromSelection());
        data->setHtml(styled->html());
    }
    data->setText(paneText(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void ListPane::keepTypingUnmarked(const QTextCharFormat& format)
{
    // Text typed after a marked separator would take its mark: a line break
    // typed there would read back as what that separator stands for.
    if (!format.hasProperty(pane::kLineEndProperty))
        return;
    QTextCharFormat unmarked = format;
    unmarked.clearProperty(pane::kLineEndProperty);
    setCurrentCharFormat(unmarked);
}

} // namespace orvanel::platform
