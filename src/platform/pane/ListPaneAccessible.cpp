#include "platform/pane/ListPaneAccessible.h"

#include "platform/pane/ListPane.h"

#include <algorithm>

namespace orvanel::platform {

namespace {

QAccessibleInterface* paneFactory(const QString&, QObject* object)
{
    if (auto* pane = qobject_cast<ListPane*>(object))
        return new ListPaneAccessible(pane);
    return nullptr;
}

} // namespace

ListPaneAccessible::ListPaneAccessible(ListPane* pane) : QAccessibleWidget(pane, QAccessible::EditableText) {}

void ListPaneAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(paneFactory);
        return true;
    }();
    (void)installed;
}

ListPane* ListPaneAccessible::pane() const
{
    return static_cast<ListPane*>(widget());
}

void* ListPaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface && !pane()->isReadOnly())
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ListPaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.readOnly = pane()->isReadOnly();
    state.editable = !pane()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString ListPaneAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return pane()->text();
    return QAccessibleWidget::text(kind);
}

void ListPaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex == 0 && pane()->hasSelection()) {
        *startOffset = int(pane()->selectionStart());
        *endOffset = int(pane()->selectionEnd());
    }
}

int ListPaneAccessible::selectionCount() const
{
    return pane()->hasSelection() ? 1 : 0;
}

void ListPaneAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ListPaneAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        pane()->setCursorPosition(pane()->cursorPosition());
}

void ListPaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        pane()->setSelection(startOffset, endOffset);
}

int ListPaneAccessible::cursorPosition() const
{
    return int(pane()->cursorPosition());
}

void ListPaneAccessible::setCursorPosition(int position)
{
    pane()->setCursorPosition(position);
}

QString ListPaneAccessible::text(int startOffset, int endOffset) const
{
    const int from = std::clamp(startOffset, 0, characterCount());
    const int to = std::clamp(endOffset, from, characterCount());
    return pane()->text().mid(from, to - from);
}

int ListPaneAccessible::characterCount() const
{
    return int(pane()->length());
}

QRect ListPaneAccessible::characterRect(int offset) const
{
    return pane()->characterRect(offset).translated(pane()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int ListPaneAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inViewport = pane()->viewport()->mapFromGlobal(point);
    if (!pane()->viewport()->rect().contains(inViewport))
        return -1;
    return int(pane()->positionAt(inViewport));
}

void ListPaneAccessible::scrollToSubstring(int startIndex, int)
{
    pane()->setCursorPosition(startIndex);
    pane()->ensureCursorVisible();
}

QString ListPaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes.
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return QString();
}

void ListPaneAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void ListPaneAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void ListPaneAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const int from = std::clamp(startOffset, 0, characterCount());
    const int to = std::clamp(endOffset, from, characterCount());
    pane()->replaceText(from, to - from, text);
}

} // namespace orvanel::platform
