// The text pane lists are shown and edited in. It holds exactly the text
// that went in (PaneBuffer): typing, deleting, pasting, dragging, undo and
// redo each replace characters and nothing else, so the text read back is
// always the text the user sees edited, line ends included. Only the rows
// on screen are laid out, so a list of any length shows and edits at once.
#pragma once

#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneHistory.h"
#include "platform/pane/PaneLayouts.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QList>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <vector>

class QDropEvent;
class QMenu;
class QMimeData;
class QPainter;
class QTextDocument;

namespace orvanel::platform {

class ListPane : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ListPane(QWidget* parent = nullptr);
    ~ListPane() override;

    // --- The text
    // Read it here; a copy kept elsewhere that shares it makes the next edit
    // copy the whole text (selectedText gives a copy of its own).
    const QString& text() const { return buffer_.text(); }
    qsizetype length() const { return buffer_.size(); }
    // Parts of the text, read without making the whole text one string: what
    // runs after every edit reads these rather than text().
    QChar characterAt(qsizetype position) const { return buffer_.at(position); }
    QString textMid(qsizetype from, qsizetype length) const { return buffer_.mid(from, length); }
    // A new text (a load, a sort, a saved list): the caret at its start, the
    // view at its top, no undo steps. If memory runs out, the pane keeps
    // what it had and the error is thrown on.
    void setText(QString text);
    void clear();
    // Entries (platform::endsEntry) that are not blank.
    int nonBlankLineCount() const { return buffer_.nonBlankLineCount(); }
    // Anything but white space.
    bool hasContent() const { return buffer_.hasContent(); }
    // The first line shown centred (a sorted list's title) until the next new text.
    void setFirstLineCentred(bool centred);

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // --- Caret and selection, as text positions
    qsizetype cursorPosition() const { return selection_.position; }
    qsizetype anchor() const { return selection_.anchor; }
    qsizetype selectionStart() const;
    qsizetype selectionEnd() const;
    bool hasSelection() const { return selection_.anchor != selection_.position; }
    QString selectedText() const;
    void setSelection(qsizetype anchor, qsizetype position);
    void setCursorPosition(qsizetype position) { setSelection(position, position); }
    void selectAll();

    // --- Editing, as the user's own commands: each is a step to undo
    // In place of the selection; the caret after it.
    void insertText(const QString& text);
    // At the end of the text; the caret stays where it is.
    void appendText(const QString& text);
    // In place of [from, from + length), for a spelling replacement.
    void replaceText(qsizetype from, qsizetype length, const QString& text);
    void deleteSelection();
    void cut();
    void copy() const;
    void paste();
    void undo();
    void redo();
    bool isUndoAvailable() const { return history_.canUndo(); }
    bool isRedoAvailable() const { return history_.canRedo(); }

    // --- What shows
    // The first and the last text position on screen.
    std::pair<qsizetype, qsizetype> visibleRange() const;
    // The text position at a point of the viewport.
    qsizetype positionAt(const QPoint& point) const;
    // The caret's rectangle in the viewport (empty when it is not on screen).
    QRect cursorRect() const;
    // The rectangle of the character at a position, in the viewport (empty
    // when it is not on screen).
    QRect characterRect(qsizetype position) const;
    void ensureCursorVisible();
    // Stretches of text drawn in the given format (misspelt words): they
    // move with the text and go where it is edited.
    struct Mark {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Mark&, const Mark&) = default;
    };
    void setMarks(QList<Mark> marks, const QTextCharFormat& format);
    const QList<Mark>& marks() const { return marks_; }
    // Undo, Redo, Cut, Copy, Paste, Delete and Select All for the pane as it is now.
    QMenu* createStandardContextMenu();
    // What a drag of the selection carries: the exact text, marked as coming
    // from this pane, so that a drop of it back here is a move within the pane.
    QMimeData* dragData() const;
    // A drop of a drag that started in this pane.
    bool isOwnDrag(const QDropEvent& event) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged();
    void selectionChanged();
    void cursorPositionChanged();
    void undoAvailable(bool available);
    void redoAvailable(bool available);
    void copyAvailable(bool available);

protected:
    // What a paste or a drop takes from the clipboard, and what a copy or a
    // drag gives it: the exact text.
    virtual bool canInsertFromMimeData(const QMimeData* source) const;
    virtual void insertFromMimeData(const QMimeData* source);
    virtual QMimeData* createMimeDataFromSelection() const;

    bool event(QEvent* event) override;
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
    // Answers from the rows and their layouts, for the line asked about only.
    friend class ListPaneAccessible;

    struct VisibleRow {
        qsizetype row;
        qreal top;  // viewport y of the row's first line
    };

    // Every change of the text goes through edit, undo and redo.
    void edit(qsizetype from, qsizetype length, const QString& text, pane::PaneEdit::Kind kind,
              std::optional<pane::Selection> after = std::nullopt);
    void afterTextChange(const pane::Selection& selection);
    // Tells assistive technology what changed, when any listens.
    void announceText(qsizetype from, const QString& removed, const QString& inserted);
    void keepTopInside();
    void drawWave(QPainter& painter, const QTextLayout& laid, const QPointF& origin, int from, int to) const;
    void replaceFromHistory(qsizetype from, const QString& now, const QString& restored);
    void moveMarks(qsizetype from, qsizetype removed, qsizetype inserted);
    void changeSelection(pane::Selection selection, bool keepPreferredX = false);
    void announceUndoRedo();
    // Composing with an input method
    bool composing() const { return !preedit_.isEmpty(); }
    void dropComposition();
    // Where in the composition a point of the viewport is, or -1 outside it.
    int compositionOffsetAt(const QPoint& point) const;

    // Where the caret goes
    qsizetype nextCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const;
    qsizetype previousCaretPosition(qsizetype position, QTextLayout::CursorMode mode) const;
    qsizetype verticalMove(qsizetype position, int lines);
    qsizetype lineStartOf(qsizetype position) const;
    qsizetype lineEndOf(qsizetype position) const;
    // Word boundaries as a text cursor finds them (QTextCursor::WordUnderCursor,
    // StartOfWord, EndOfWord), in the row holding the position.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;
    struct Stretch {
        qsizetype start;
        QString text;
    };
    Stretch stretchAround(qsizetype position) const;
    qsizetype wordMove(qsizetype position, bool forward) const;
    bool turnPage(bool down);
    qsizetype pageMove(qsizetype position, bool down);
    qreal lineOffset(pane::LinePlace from, pane::LinePlace to) const;
    bool onFirstLine(qsizetype position) const;
    bool onLastLine(qsizetype position) const;
    std::optional<qsizetype> wordEdge(qsizetype position, bool start) const;
    // The text around a position in a text document of its own, and where
    // that text starts.
    std::pair<qsizetype, QTextDocument*> wordDocumentAround(qsizetype position) const;
    // The whole line (up to the next line end) around a row, and past its line end.
    qsizetype lineStartOfRow(qsizetype row) const;
    qsizetype lineNextOfRow(qsizetype row) const;
    bool moveOrDelete(QKeyEvent* event);
    bool scrollReadOnly(QKeyEvent* event);
    bool takesBeforeShortcuts(QKeyEvent* event) const;
    void deleteTo(qsizetype position, pane::PaneEdit::Kind kind);

    // The view
    std::vector<VisibleRow> visibleRows() const;
    std::optional<qreal> rowTop(qsizetype row) const;
    qreal topMargin() const;
    void scrollToLine(pane::LinePlace top);
    void scrollByLines(int lines);
    pane::LinePlace lastTop() const;
    void updateScrollRange();
    int scrollValue(pane::LinePlace top) const;
    pane::LinePlace placeOfScrollValue(int value) const;
    void relayout();
    qreal caretX(qsizetype position) const;
    void restartBlinking();
    qreal pageRoom() const;
    int pageLines() const;
    void startDrag();
    void pasteSelectionClipboard(const QPoint& at);
    // A press held since a click, a double click or a triple click moves the
    // selection's end by characters, words or lines.
    void selectTowards(const QPoint& point);
    void autoScrollStep();
    void extendByWords(qsizetype position, qreal x);
    void extendByLines(qsizetype position);
    // The selection becomes the X11 primary selection, as the user made it.
    void publishSelection();
    // Before the text changes from `from` on, a primary selection still read
    // from the pane takes its own copy.
    void keepPublished(qsizetype from);

    pane::PaneBuffer buffer_;
    pane::PaneLayouts layouts_{buffer_};
    pane::PaneHistory history_;
    pane::Selection selection_;
    bool readOnly_ = false;
    bool firstLineCentred_ = false;
    // The caret's x for moving up and down through lines of other lengths.
    qreal preferredX_ = -1;
    // The caret's height on screen at the first of consecutive page keys.
    std::optional<qreal> pageCaretY_;
    pane::LinePlace top_;
    mutable std::optional<pane::LinePlace> lastTop_;
    // The pane itself is setting the scroll bar.
    bool movingScrollBar_ = false;
    QList<Mark> marks_;
    QTextCharFormat markFormat_;
    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditCaretHidden_ = false;
    // A commit from the input method is changing the text, not something else.
    bool inputMethodEditing_ = false;
    bool pressedInComposition_ = false;
    bool caretShown_ = true;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    QPoint lastMouse_;
    QPoint pressPoint_;
    bool mayDrag_ = false;
    bool selecting_ = false;
    // The word a double click selected and the line a triple click selected:
    // dragging from them extends by words or by lines.
    std::optional<pane::Selection> doubleClickWord_;
    std::optional<pane::Selection> tripleClickLine_;
    // A click this soon after a double click, this near it, is a triple click.
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    // A drag hovering over the pane, which scrolls near the edges.
    bool dragHovering_ = false;
    QPoint dragPoint_;
    qsizetype dropCaret_ = -1;
    // The row text the word document holds.
    mutable std::unique_ptr<QTextDocument> wordDocument_;
    mutable QString wordDocumentText_;
    // The primary selection the pane last gave, read from the pane until the text changes.
    QPointer<QMimeData> published_;
    // A move dropped inside the pane itself, which the drag must not repeat.
    bool movedWithin_ = false;
    bool undoWas_ = false;
    bool redoWas_ = false;
};

} // namespace orvanel::platform
