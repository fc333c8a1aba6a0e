// The text pane lists are shown and edited in. It holds exactly the text
// that went in: typing, deleting, pasting, dragging, undo and redo each
// replace characters and nothing else, so the text read back is always the
// text the user sees edited, line ends included. Only the rows on screen are
// laid out, so a keystroke costs the same in a list of any length; putting a
// whole long list in takes a moment (the busy cursor shows).
//
// The widget only routes Qt's events: what they do to the text and the
// selection is the controller's (PaneController), where the caret goes the
// navigation's, what shows the view's and how it is drawn the painter's.
#pragma once

#include "platform/pane/PaneController.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextCharFormat>

class QDropEvent;
class QMenu;
class QMimeData;

namespace orvanel::platform {

class ListPane : public QAbstractScrollArea, private pane::PaneController::Listener {
    Q_OBJECT
public:
    explicit ListPane(QWidget* parent = nullptr);
    ~ListPane() override;

    // --- The text
    // Read it here; a copy kept elsewhere that shares it makes the next edit
    // copy the whole text (selectedText gives a copy of its own).
    const QString& text() const { return controller_.buffer().text(); }
    qsizetype length() const { return controller_.buffer().size(); }
    // Parts of the text, read without making the whole text one string: what
    // runs after every edit reads these rather than text().
    QChar characterAt(qsizetype position) const { return controller_.buffer().at(position); }
    QString textMid(qsizetype from, qsizetype length) const { return controller_.buffer().mid(from, length); }
    // A new text (a load, a sort, a saved list): the caret at its start, the
    // view at its top, no undo steps. If memory runs out, the pane keeps
    // what it had and the error is thrown on.
    void setText(QString text);
    void clear();
    // Entries (platform::endsEntry) that are not blank.
    int nonBlankLineCount() const { return controller_.buffer().nonBlankLineCount(); }
    // Anything but white space.
    bool hasContent() const { return controller_.buffer().hasContent(); }
    // The first line shown centred (a sorted list's title) until the next new text.
    void setFirstLineCentred(bool centred) { controller_.setFirstLineCentred(centred); }
    bool isFirstLineCentred() const { return controller_.firstLineCentred(); }

    bool isReadOnly() const { return controller_.isReadOnly(); }
    void setReadOnly(bool readOnly);

    // --- Caret and selection, as text positions
    qsizetype cursorPosition() const { return controller_.selection().position; }
    qsizetype anchor() const { return controller_.selection().anchor; }
    qsizetype selectionStart() const { return controller_.selectionStart(); }
    qsizetype selectionEnd() const { return controller_.selectionEnd(); }
    bool hasSelection() const { return controller_.hasSelection(); }
    QString selectedText() const { return controller_.selectedText(); }
    void setSelection(qsizetype anchor, qsizetype position) { controller_.setSelection({anchor, position}); }
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    void selectAll() { controller_.selectAll(); }

    // --- Editing, as the user's own commands: each is a step to undo
    // In place of the selection; the caret after it.
    void insertText(const QString& text) { controller_.insertText(text); }
    // At the end of the text; the caret stays where it is.
    void appendText(const QString& text) { controller_.appendText(text); }
    // In place of [from, from + length), for a spelling replacement.
    void replaceText(qsizetype from, qsizetype length, const QString& text);
    void deleteSelection() { controller_.deleteSelection(); }
    void cut() { controller_.cut(); }
    void copy() const { controller_.copy(); }
    void paste() { controller_.paste(); }
    void undo() { controller_.undo(); }
    void redo() { controller_.redo(); }
    bool isUndoAvailable() const { return controller_.canUndo(); }
    bool isRedoAvailable() const { return controller_.canRedo(); }

    // --- What shows
    // The first and the last text position on screen.
    std::pair<qsizetype, qsizetype> visibleRange() const { return controller_.view().visibleRange(); }
    // The text position at a point of the viewport.
    qsizetype positionAt(const QPoint& point) const { return controller_.view().positionAt(point); }
    // The caret's rectangle in the viewport (empty when it is not on screen).
    QRect cursorRect() const;
    // The rectangle of the character at a position, in the viewport (empty
    // when it is not on screen).
    QRect characterRect(qsizetype position) const { return controller_.view().characterRect(position); }
    void ensureCursorVisible() { controller_.ensureCaretVisible(); }
    // Stretches of text drawn in the given format (misspelt words): they
    // move with the text and go where it is edited.
    using Mark = pane::Mark;
    void setMarks(QList<Mark> marks, const QTextCharFormat& format) { controller_.setMarks(std::move(marks), format); }
    const QList<Mark>& marks() const { return controller_.marks(); }
    // Undo, Redo, Cut, Copy, Paste, Delete and Select All for the pane as it is now.
    QMenu* createStandardContextMenu();
    // What a drag of the selection carries: the exact text, marked as coming
    // from this pane, so that a drop of it back here is a move within the pane.
    QMimeData* dragData() const;
    // A drop of a drag that started in this pane.
    bool isOwnDrag(const QDropEvent& event) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Where the caret goes, by characters, words and lines, as this pane shows them.
    const pane::PaneNavigation& navigation() const { return controller_.navigation(); }
    const pane::PaneBuffer& buffer() const { return controller_.buffer(); }
    // Paragraphs as a text document has them: up to a line end, a line
    // separator's rows included. The direction one is written in, and the
    // stretch of text it holds, without its line end.
    Qt::LayoutDirection textDirectionAt(qsizetype position) const
    {
        return controller_.layouts().direction(controller_.buffer().rowAt(position));
    }
    std::pair<qsizetype, qsizetype> paragraphAt(qsizetype position) const;

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void copyAvailable(bool available);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What the controller tells the widget.
    void onTextReplaced(qsizetype from, const QString& removed, const QString& inserted) override;
    void onTextChanged() override { emit textChanged(); }
    void onSelectionChanged(const pane::Selection& old, const pane::Selection& now) override;
    void onUndoAvailable(bool available) override { emit undoAvailable(available); }
    void onRedoAvailable(bool available) override { emit redoAvailable(available); }
    void onCompositionAbandoned() override;
    void onRepaint() override;

    // Tells assistive technology what changed, when any listens.
    void announceText(qsizetype from, const QString& removed, const QString& inserted);
    int caretWidth() const;
    void showScrollRange();
    void showScrollPlace();
    void scrollByWheel(QWheelEvent& event, int angle);
    void relayout();
    void restartBlinking();
    void startDrag();
    void autoScrollStep();

    pane::PaneController controller_{*this};
    // The pane itself is setting the scroll bar.
    bool movingScrollBar_ = false;
    bool caretShown_ = true;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    QPoint lastMouse_;
    QPoint pressPoint_;
    bool pressedInComposition_ = false;
    bool mayDrag_ = false;
    bool selecting_ = false;
    // A click this soon after a double click, this near it, is a triple click.
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    // A drag hovering over the pane, which scrolls near the edges.
    bool dragHovering_ = false;
    QPoint dragPoint_;
    qsizetype dropCaret_ = -1;
    // A move dropped inside the pane itself, which the drag must not repeat.
    bool movedWithin_ = false;
};

} // namespace orvanel::platform
