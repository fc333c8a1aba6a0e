#include "platform/qt/ListPane.h"

#include "platform/qt/CaretInPlace.h"
#include "platform/qt/PaneFill.h"
#include "platform/qt/PaneLineEnds.h"
#include "platform/qt/PaneText.h"

#include <QMimeData>
#include <QTextCursor>

#include <memory>

namespace orvanel::platform {

namespace {
constexpr qsizetype kLongText = 64 * 1024;
}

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
    if (document()->isEmpty() && text.size() >= kLongText) {
        // A long text into an empty pane: the caret and the view stay at its
        // start, as after loading a file.
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        insertWithCaretInPlace(this, [&] { insertIntoPane(cursor, text); });
        cursor.endEditBlock();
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
