// Everything a list pane does to its text and selection, with no widget:
// edits and their undo steps, the caret and the selection, what the keys'
// commands do, what an input method commits, what a click, a double or a
// triple click and a drag of the mouse select, the arithmetic of a drop and
// the clipboard's data. It owns the text, its layouts, the navigation and
// the view, and tells whoever shows the pane what changed; tests can drive
// it without a window.
#pragma once

#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneHistory.h"
#include "platform/pane/PaneLayouts.h"
#include "platform/pane/PaneMarks.h"
#include "platform/pane/PaneNavigation.h"
#include "platform/pane/PaneView.h"
#include "platform/pane/Selection.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextLayout>

#include <functional>
#include <optional>

class QInputMethodEvent;
class QMimeData;
class QPaintDevice;

namespace orvanel::platform::pane {

// Where the caret goes. On a right-to-left line the keys of the character
// and word moves swap sides (mirrored in PaneController.cpp).
enum class PaneMove {
    NextCharacter,
    PreviousCharacter,
    NextWord,
    PreviousWord,
    NextLine,
    PreviousLine,
    NextPage,
    PreviousPage,
    StartOfLine,
    EndOfLine,
    StartOfBlock,
    EndOfBlock,
    StartOfDocument,
    EndOfDocument,
};

class PaneController {
public:
    // What whoever shows the pane hears of.
    class Listener {
    public:
        // An edit, an undo or a redo: [from, from + removed.size()) of the
        // text is now `inserted`. A whole new text (setText) is told by whoever set it.
        virtual void onTextReplaced(qsizetype from, const QString& removed, const QString& inserted) = 0;
        // The text changed; the selection is set after it.
        virtual void onTextChanged() = 0;
        // Told of every setting of the selection, `now` the same as `old` or not.
        virtual void onSelectionChanged(const Selection& old, const Selection& now) = 0;
        // Told when it changes.
        virtual void onUndoAvailable(bool available) = 0;
        virtual void onRedoAvailable(bool available) = 0;
        // The composition is about to be dropped other than by the input
        // method, which starts afresh.
        virtual void onCompositionAbandoned() = 0;
        // Something shown changed.
        virtual void onRepaint() = 0;

    protected:
        ~Listener() = default;
    };

    explicit PaneController(Listener& listener);
    ~PaneController();
    PaneController(const PaneController&) = delete;
    PaneController& operator=(const PaneController&) = delete;

    const PaneBuffer& buffer() const { return buffer_; }
    const PaneLayouts& layouts() const { return layouts_; }
    const PaneNavigation& navigation() const { return navigation_; }
    const PaneView& view() const { return view_; }

    // --- Where it shows (told by whoever shows it)
    // The font the rows are laid out in, and the device they are laid out for.
    void setFont(const QFont& font) { layouts_.setFont(font); }
    void setPaintDevice(const QPaintDevice* device) { layouts_.setPaintDevice(device); }
    // The viewport's height, asked for whenever it matters; told when the
    // line at the top moves and when the scroll range changes.
    void setViewport(std::function<int()> height, std::function<void()> scrolled, std::function<void()> rangeChanged);
    // Rows wrap at the viewport's width less the margins.
    void setViewportWidth(int width) { view_.setViewportWidth(width); }

    // --- Scrolling, the caret staying where it is (PaneView says how)
    void scrollByLines(int lines) { view_.scrollByLines(lines); }
    bool turnPage(bool down) { return view_.turnPage(down); }
    void scrollToTop() { view_.scrollToLine({}); }
    void scrollToEnd() { view_.scrollToLine(view_.lastTop()); }
    bool scrollByWheel(int angle, bool pages, int linesANotch)
    {
        return view_.scrollByWheel(angle, pages, linesANotch);
    }
    // Moved by the user on the scroll bar.
    void scrollToValue(int value) { view_.scrollToValue(value); }

    // --- The text
    void setText(QString text);
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool firstLineCentred() const { return layouts_.firstRowCentred(); }
    void setFirstLineCentred(bool centred);

    // --- Caret and selection
    const Selection& selection() const { return selection_; }
    qsizetype selectionStart() const { return selection_.start(); }
    qsizetype selectionEnd() const { return selection_.end(); }
    bool hasSelection() const { return selection_.anchor != selection_.position; }
    QString selectedText() const;
    // Positions go where a caret may stand. Unless kept, the x that moving
    // up and down keeps is forgotten.
    void setSelection(Selection selection, bool keepPreferredX = false);
    void ensureCaretVisible();

    // --- Editing: each a step to undo. Every change of the text goes through edit, undo and redo.
    void edit(qsizetype from, qsizetype length, const QString& text, PaneEdit::Kind kind,
              std::optional<Selection> after = std::nullopt);
    // In place of the selection; the caret after it.
    void insertText(const QString& text);
    // At the end of the text; the caret stays where it is.
    void appendText(const QString& text);
    // In place of [from, from + length).
    void replaceText(qsizetype from, qsizetype length, const QString& text);
    void deleteSelection();
    void undo();
    void redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // --- The keys' commands (PaneKeys says which key runs which). Every
    // command of the user's, here and below, leaves a read-only pane's text
    // as it is; edit(), the one way in for them all, does not ask.
    void selectAll() { setSelection({0, buffer_.size()}); }
    // The caret goes; with `select`, the selection's end goes and the anchor stays.
    void move(PaneMove move, bool select);
    // Backspace and Delete: the selection, or what PaneNavigation steps over
    // from the caret: back one unit (a CR LF or a surrogate pair at once),
    // on one character as the user sees it.
    void deleteBackward();
    void deleteForward();
    void deleteWordBackward();
    void deleteWordForward();
    // To the end of the line on screen, or its line end where the caret stands at it.
    void deleteToLineEnd();
    // The line on screen with its line end.
    void deleteLine();
    // In place of the selection, as typing (a run of it is one step to undo).
    void type(const QString& text);

    // --- Clipboard and drags
    void cut();
    void copy() const;
    void paste();
    // As a text box takes them: text, and not an empty one (an empty paste
    // or drop would only take the selection away).
    bool canInsertFromMimeData(const QMimeData* source) const;
    void insertFromMimeData(const QMimeData* source);
    QMimeData* createMimeDataFromSelection() const;
    // The selection becomes the X11 primary selection, as the user made it.
    void publishSelection();
    // The middle button pastes the primary selection at the position.
    void pasteSelectionClipboard(qsizetype position);
    // A drop of text at a position. A move of this pane's own selection is
    // one replacement of the stretch between the two places (one step to
    // undo); dropped onto itself, nothing moves and the drop is refused.
    enum class Dropped { Refused, Moved, Inserted };
    Dropped drop(qsizetype at, const QString& text, bool ownMove);
    // A drag of `dragged` from `from` moved the text elsewhere: it goes here.
    void removeDragged(qsizetype from, const QString& dragged);

    // --- The mouse
    // A click: the caret goes there, and dragging from it goes by characters.
    void clickAt(qsizetype position);
    // A click with Shift: the selection's end goes there, by the words or
    // lines a double or triple click took.
    void extendTo(qsizetype position, qreal x);
    // A third click soon after a double click takes the caret's whole line.
    void tripleClick();
    // A word on a line that holds text; on an empty line only the caret.
    void doubleClickAt(qsizetype position);
    // A press held since a click, a double click or a triple click moves the
    // selection's end by characters, words or lines.
    void selectTowards(qsizetype position, qreal x, bool selecting);

    // --- Marks
    const QList<Mark>& marks() const { return marks_; }
    const QTextCharFormat& markFormat() const { return markFormat_; }
    bool setMarks(QList<Mark> marks, const QTextCharFormat& format);

    // --- Composing with an input method
    bool composing() const { return !preedit_.isEmpty(); }
    const QString& preedit() const { return preedit_; }
    int preeditCursor() const { return preeditCursor_; }
    bool preeditCaretHidden() const { return preeditCaretHidden_; }
    // As a text edit takes it: new input (a commit, a replacement or a
    // changed composition) first takes the selection away; a commit is a step
    // of its own to undo; a Selection attribute moves the caret or selects.
    void inputMethod(const QInputMethodEvent& event);
    // Where the positions an input method is told of, and gives, count from:
    // the start of the caret's paragraph, as in a text document's block.
    qsizetype inputMethodStart() const
    {
        return buffer_.rowStart(layouts_.firstRowOfParagraph(buffer_.rowAt(selection_.position)));
    }
    void dropComposition();
    // Where in the composition a point of the viewport is, or -1 outside it.
    int compositionOffsetAt(const QPoint& point) const;

private:
    void afterTextChange(const Selection& selection);
    void replay(bool undoing);
    void announceUndoRedo();
    void deleteTo(qsizetype position, PaneEdit::Kind kind);
    template <class End>
    void deleteSelectionOr(End end, PaneEdit::Kind kind);
    // The input method's commit or replacement, in place of the selection where it takes it.
    void commitInput(const QInputMethodEvent& event, bool takeSelection);
    qsizetype moveTarget(PaneMove move, qsizetype position);
    qsizetype verticalMove(qsizetype position, int lines);
    // Page Down and Page Up as a QPlainTextEdit turns pages.
    qsizetype pageMove(qsizetype position, bool down);
    void extendByWords(qsizetype position, qreal x);
    void extendByLines(qsizetype position);
    // Before the text changes from `from` on, a primary selection still read
    // from the pane takes its own copy.
    void keepPublished(qsizetype from);

    Listener& listener_;
    PaneBuffer buffer_;
    PaneLayouts layouts_{buffer_};
    PaneNavigation navigation_{buffer_, layouts_};
    PaneView view_{buffer_, layouts_, navigation_};
    PaneHistory history_;
    Selection selection_;
    bool readOnly_ = false;
    // The caret's x for moving up and down through lines of other lengths.
    qreal preferredX_ = -1;
    // The caret's height on screen at the first of consecutive page keys.
    std::optional<qreal> pageCaretY_;
    QList<Mark> marks_;
    QTextCharFormat markFormat_;
    QString preedit_;
    int preeditCursor_ = 0;
    bool preeditCaretHidden_ = false;
    // A commit from the input method is changing the text, not something else.
    bool inputMethodEditing_ = false;
    // The word a double click selected and the line a triple click selected:
    // dragging from them extends by words or by lines.
    std::optional<Selection> doubleClickWord_;
    std::optional<Selection> tripleClickLine_;
    // The primary selection the pane last gave, read from the pane until the text changes.
    QPointer<QMimeData> published_;
    bool undoWas_ = false;
    bool redoWas_ = false;
};

} // namespace orvanel::platform::pane
