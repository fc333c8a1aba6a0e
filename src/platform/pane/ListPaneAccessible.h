// What assistive technology (a screen reader, a braille display) is told of
// a list pane: an editable text with its caret and selection, read and
// edited through the pane's own calls.
#pragma once

#include <QAccessibleWidget>

#include <utility>

namespace orvanel::platform {

class ListPane;

class ListPaneAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit ListPaneAccessible(ListPane* pane);

    // Makes the panes known to Qt's accessibility; once is enough.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    ListPane* pane() const;
    // The character, word, sentence, line (as laid out on screen) or
    // paragraph holding the offset, found in its own line of the text.
    std::pair<int, int> boundaries(int offset, QAccessible::TextBoundaryType type) const;
    std::pair<int, int> sentenceAround(qsizetype at) const;
    QString answer(std::pair<int, int> range, int* startOffset, int* endOffset) const;
};

} // namespace orvanel::platform
