#include "platform/pane/ListPane.h"

#include "platform/pane/ListPaneAccessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDrag>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLine>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <new>

namespace orvanel::platform {

using pane::kMargin;
using pane::LinePlace;
using pane::PaneEdit;
using pane::Selection;

namespace {

// From this many characters a paste or a drop shows the busy cursor: a list
// of hundreds of thousands of lines takes a moment to go in.
constexpr qsizetype kBusyFrom = 64 * 1024;

// The busy cursor while a long text goes in, gone again even if it fails.
class BusyWhileLong {
public:
    explicit BusyWhileLong(qsizetype characters)
        : shown_(characters >= kBusyFrom)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~BusyWhileLong()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyWhileLong(const BusyWhileLong&) = delete;
    BusyWhileLong& operator=(const BusyWhileLong&) = delete;

private:
    bool shown_;
};

// Text a key types: printable, a character outside the first plane included.
bool isTyped(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char32_t c = text.toUcs4().value(0);
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format;
}

// A key that types its text. Control and Control+Shift are commands; every
// other modifier can type: AltGr arrives as Control+Alt on Windows and with
// the group switch on X11, and Option types characters on macOS.
bool typesText(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return isTyped(event->text());
}

// The X11 primary selection, read from the pane when another program asks
// for it: selecting all of a long list copies nothing. Before the pane's
// text changes, it takes a copy of its own.
class PrimarySelection : public QMimeData {
public:
    PrimarySelection(const ListPane* pane, qsizetype from, qsizetype to)
        : pane_(pane)
        , from_(from)
        , to_(to)
    {
    }

    void keep()
    {
        if (!kept_ && pane_)
            text_ = pane_->textMid(from_, to_ - from_);
        kept_ = true;
    }
    qsizetype end() const { return to_; }

    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString& format) const override { return format == QLatin1String("text/plain"); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        if (format != QLatin1String("text/plain"))
            return {};
        if (kept_ || !pane_)
            return text_;
        return pane_->textMid(from_, to_ - from_);
    }

private:
    QPointer<const ListPane> pane_;
    qsizetype from_;
    qsizetype to_;
    bool kept_ = false;
    QString text_;
};

} // namespace

ListPane::ListPane(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    ListPaneAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layouts_.setFont(font());
    layouts_.setPaintDevice(viewport());
    view_.setViewportHeight([this] { return viewport()->height(); });
    view_.setScrolled([this] { showScrollPlace(); });
    view_.setRangeChanged([this] { showScrollRange(); });
    relayout();
}

ListPane::~ListPane() { keepPublished(0); }

// --- The text -------------------------------------------------------------------

void ListPane::setText(QString text)
{
    const QString old = QAccessible::isActive() ? buffer_.text() : QString();
    keepPublished(0);
    buffer_.setText(std::move(text));
    history_.clear();
    marks_.clear();
    firstLineCentred_ = false;
    layouts_.setFirstRowCentred(false);
    view_.resetTop();
    afterTextChange({});
    announceText(0, old, buffer_.text());
}

void ListPane::clear() { setText(QString()); }

void ListPane::setFirstLineCentred(bool centred)
{
    firstLineCentred_ = centred;
    layouts_.setFirstRowCentred(centred);
    view_.forgetLastScreenful();
    viewport()->update();
}

void ListPane::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

// --- Caret and selection -------------------------------------------------------------

qsizetype ListPane::selectionStart() const { return std::min(selection_.anchor, selection_.position); }

qsizetype ListPane::selectionEnd() const { return std::max(selection_.anchor, selection_.position); }

QString ListPane::selectedText() const
{
    // A copy of its own, even of the whole text: the clipboard keeps it, and
    // a text shared with the pane would be copied whole at the next keystroke.
    return buffer_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void ListPane::setSelection(qsizetype anchor, qsizetype position) { changeSelection({anchor, position}); }

void ListPane::selectAll() { setSelection(0, length()); }

void ListPane::changeSelection(Selection selection, bool keepPreferredX)
{
    selection.anchor = buffer_.caretPosition(selection.anchor);
    selection.position = buffer_.caretPosition(selection.position);
    // The composition stands at the caret: moved another way than by the
    // input method, the caret leaves it behind, and the input method starts afresh.
    if (composing() && !inputMethodEditing_ && selection.position != selection_.position) {
        if (QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->reset();
        dropComposition();
    }
    if (!keepPreferredX)
        preferredX_ = -1;
    pageCaretY_.reset();
    const Selection old = selection_;
    selection_ = selection;
    restartBlinking();
    viewport()->update();
    if (QGuiApplication::inputMethod() && hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition | Qt::ImAnchorPosition
                                               | Qt::ImSurroundingText | Qt::ImCurrentSelection);
    if (old == selection)
        return;
    if (old.position != selection.position)
        emit cursorPositionChanged();
    const bool hadSelection = old.anchor != old.position;
    if (hadSelection || hasSelection())
        emit selectionChanged();
    if (hadSelection != hasSelection())
        emit copyAvailable(hasSelection());
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, int(selection.position));
        QAccessible::updateAccessibility(&moved);
        if (hadSelection || hasSelection()) {
            QAccessibleTextSelectionEvent selected(this, int(selectionStart()), int(selectionEnd()));
            selected.setCursorPosition(int(selection.position));
            QAccessible::updateAccessibility(&selected);
        }
    }
}

void ListPane::announceText(qsizetype from, const QString& removed, const QString& inserted)
{
    if (!QAccessible::isActive() || (removed.isEmpty() && inserted.isEmpty()))
        return;
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, int(from), inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, int(from), removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, int(from), removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

// --- Editing -----------------------------------------------------------------

void ListPane::edit(qsizetype from, qsizetype length, const QString& text, PaneEdit::Kind kind,
                    std::optional<Selection> after)
{
    if (length == 0 && text.isEmpty())
        return;
    const Selection before = selection_;
    const Selection caret = after ? *after : Selection{from + text.size(), from + text.size()};
    // Nothing has changed if making room or the replacement fails (out of memory).
    history_.reserveStep();
    keepPublished(from);
    const QString removed = buffer_.replace(from, length, text);
    try {
        history_.record({kind, from, removed, text, before, caret});
    } catch (...) {
        // A change without its step could not be undone, and the steps below
        // it would be undone on a text they were not made on: the change is
        // taken back, or where even that fails, the history goes.
        try {
            buffer_.replace(from, text.size(), removed);
        } catch (...) {
            history_.clear();
        }
        afterTextChange(selection_);
        throw;
    }
    moveMarks(from, length, text.size());
    announceText(from, removed, text);
    afterTextChange(caret);
}

void ListPane::afterTextChange(const Selection& selection)
{
    // First the view onto rows that exist: what follows lays rows out.
    layouts_.invalidate();
    view_.textChanged();
    // Changed another way than by the input method, the text no longer has
    // the place the composition was for: the input method starts afresh.
    if (composing() && !inputMethodEditing_) {
        if (QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->reset();
        dropComposition();
    }
    // What the mouse selected lies elsewhere now.
    doubleClickWord_.reset();
    tripleClickLine_.reset();
    view_.keepTopInside();
    emit textChanged();
    changeSelection(selection);
    announceUndoRedo();
    viewport()->update();
}

void ListPane::moveMarks(qsizetype from, qsizetype removed, qsizetype inserted)
{
    if (marks_.isEmpty())
        return;
    // The text has already changed: marks that cannot be moved for want of
    // memory are dropped (the spell check marks the shown words anew).
    try {
        QList<Mark> kept;
        for (Mark mark : std::as_const(marks_)) {
            if (mark.start + mark.length <= from) {
                kept << mark;
            } else if (mark.start >= from + removed) {
                mark.start += inserted - removed;
                kept << mark;
            }
        }
        marks_ = kept;
    } catch (const std::bad_alloc&) {
        marks_.clear();
    }
}

void ListPane::announceUndoRedo()
{
    if (undoWas_ != isUndoAvailable())
        emit undoAvailable(undoWas_ = isUndoAvailable());
    if (redoWas_ != isRedoAvailable())
        emit redoAvailable(redoWas_ = isRedoAvailable());
}

void ListPane::insertText(const QString& text)
{
    if (readOnly_)
        return;
    edit(selectionStart(), selectionEnd() - selectionStart(), text, PaneEdit::Kind::Other);
    ensureCursorVisible();
}

void ListPane::appendText(const QString& text)
{
    if (readOnly_)
        return;
    edit(length(), 0, text, PaneEdit::Kind::Other, selection_);
}

void ListPane::replaceText(qsizetype from, qsizetype length, const QString& text)
{
    if (readOnly_)
        return;
    edit(from, length, text, PaneEdit::Kind::Other);
}

void ListPane::deleteSelection()
{
    if (!readOnly_ && hasSelection())
        edit(selectionStart(), selectionEnd() - selectionStart(), QString(), PaneEdit::Kind::Other);
}

void ListPane::cut()
{
    if (readOnly_ || !hasSelection())
        return;
    copy();
    deleteSelection();
    ensureCursorVisible();
}

void ListPane::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void ListPane::paste()
{
    if (readOnly_)
        return;
    const QMimeData* source = QGuiApplication::clipboard()->mimeData();
    if (source && canInsertFromMimeData(source))
        insertFromMimeData(source);
}

void ListPane::undo()
{
    if (readOnly_ || !history_.canUndo())
        return;
    history_.reserveStep();
    const PaneEdit& step = history_.nextUndo();
    const Selection before = step.before;
    replaceFromHistory(step.from, step.inserted, step.removed);
    history_.undone();
    afterTextChange(before);
    ensureCursorVisible();
}

void ListPane::redo()
{
    if (readOnly_ || !history_.canRedo())
        return;
    history_.reserveStep();
    const PaneEdit& step = history_.nextRedo();
    const Selection after = step.after;
    replaceFromHistory(step.from, step.removed, step.inserted);
    history_.redone();
    afterTextChange(after);
    ensureCursorVisible();
}

// Puts back one recorded step, either way: `now` is what the text holds at
// `from`, `restored` what goes there.
void ListPane::replaceFromHistory(qsizetype from, const QString& now, const QString& restored)
{
    keepPublished(from);
    buffer_.replace(from, now.size(), restored);
    moveMarks(from, now.size(), restored.size());
    announceText(from, now, restored);
}

bool ListPane::canInsertFromMimeData(const QMimeData* source) const { return source && source->hasText(); }

void ListPane::insertFromMimeData(const QMimeData* source)
{
    if (readOnly_ || !source || !source->hasText())
        return;
    const QString text = source->text();
    const BusyWhileLong busy(text.size());
    insertText(text);
}

QMimeData* ListPane::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(selectedText());
    return data;
}

// --- Where the caret goes --------------------------------------------------------------

qsizetype ListPane::verticalMove(qsizetype position, int lines)
{
    if (preferredX_ < 0)
        preferredX_ = navigation_.caretX(position);
    return navigation_.verticalMove(position, lines, preferredX_);
}

// Page Down and Page Up as a QPlainTextEdit turns pages: the view moves by
// the lines that fit whole, and the caret goes at least a line and on to
// the height on screen it had at the first of consecutive page keys,
// keeping its x.
qsizetype ListPane::pageMove(qsizetype position, bool down)
{
    ensureCursorVisible();
    LinePlace caret = layouts_.placeOf(position);
    if (preferredX_ < 0)
        preferredX_ = navigation_.caretX(position);
    if (!pageCaretY_)
        pageCaretY_ = view_.yOf(caret);
    qreal target = *pageCaretY_;
    if (!view_.turnPage(down))
        target = down ? viewport()->height() : 0; // the caret to the last line, or the first
    do {
        if (!(down ? layouts_.next(caret) : layouts_.previous(caret)))
            break;
    } while (down ? view_.yOf(caret) < target : view_.yOf(caret) > target);
    return navigation_.positionOnLine(caret, preferredX_);
}

// --- Keys --------------------------------------------------------------------------------

// The keys every text editor uses, which the pane takes before the window's
// shortcuts, as Qt's own text edits choose them. Any other key the pane
// knows (Ctrl+U, Ctrl+K, Ctrl+D under X11) reaches the window's shortcut
// first, and the pane only when no shortcut wants it. A read-only pane takes
// none before the window.
bool ListPane::takesBeforeShortcuts(QKeyEvent* event) const
{
    if (readOnly_)
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier || modifiers == Qt::KeypadModifier) {
        if (event->key() < Qt::Key_Escape)
            return true;
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: return true;
        default: return false; // Tab moves the focus
        }
    }
    static const QKeySequence::StandardKey common[] = {
        QKeySequence::Copy,
        QKeySequence::Paste,
        QKeySequence::Cut,
        QKeySequence::Redo,
        QKeySequence::Undo,
        QKeySequence::MoveToNextWord,
        QKeySequence::MoveToPreviousWord,
        QKeySequence::MoveToStartOfDocument,
        QKeySequence::MoveToEndOfDocument,
        QKeySequence::SelectNextWord,
        QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,
        QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock,
        QKeySequence::SelectEndOfBlock,
        QKeySequence::SelectStartOfDocument,
        QKeySequence::SelectEndOfDocument,
        QKeySequence::SelectAll,
    };
    return std::any_of(std::begin(common), std::end(common),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

bool ListPane::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && takesBeforeShortcuts(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void ListPane::deleteTo(qsizetype position, PaneEdit::Kind kind)
{
    const qsizetype from = std::min(position, cursorPosition());
    const qsizetype to = std::max(position, cursorPosition());
    if (from < to)
        edit(from, to - from, QString(), kind);
}

bool ListPane::moveOrDelete(QKeyEvent* event)
{
    struct Move {
        QKeySequence::StandardKey move;
        QKeySequence::StandardKey select;
        std::function<qsizetype(qsizetype)> target;
    };
    using Mode = QTextLayout::CursorMode;
    const Move moves[] = {
        {QKeySequence::MoveToNextChar, QKeySequence::SelectNextChar,
         [this](qsizetype p) { return navigation_.nextCaretPosition(p, Mode::SkipCharacters); }},
        {QKeySequence::MoveToPreviousChar, QKeySequence::SelectPreviousChar,
         [this](qsizetype p) { return navigation_.previousCaretPosition(p, Mode::SkipCharacters); }},
        {QKeySequence::MoveToNextWord, QKeySequence::SelectNextWord,
         [this](qsizetype p) { return navigation_.nextCaretPosition(p, Mode::SkipWords); }},
        {QKeySequence::MoveToPreviousWord, QKeySequence::SelectPreviousWord,
         [this](qsizetype p) { return navigation_.previousCaretPosition(p, Mode::SkipWords); }},
        {QKeySequence::MoveToNextLine, QKeySequence::SelectNextLine,
         [this](qsizetype p) { return verticalMove(p, 1); }},
        {QKeySequence::MoveToPreviousLine, QKeySequence::SelectPreviousLine,
         [this](qsizetype p) { return verticalMove(p, -1); }},
        {QKeySequence::MoveToNextPage, QKeySequence::SelectNextPage, [this](qsizetype p) { return pageMove(p, true); }},
        {QKeySequence::MoveToPreviousPage, QKeySequence::SelectPreviousPage,
         [this](qsizetype p) { return pageMove(p, false); }},
        {QKeySequence::MoveToStartOfLine, QKeySequence::SelectStartOfLine,
         [this](qsizetype p) { return navigation_.lineStartOf(p); }},
        {QKeySequence::MoveToEndOfLine, QKeySequence::SelectEndOfLine,
         [this](qsizetype p) { return navigation_.lineEndOf(p); }},
        {QKeySequence::MoveToStartOfBlock, QKeySequence::SelectStartOfBlock,
         [this](qsizetype p) { return navigation_.lineStartOfRow(buffer_.rowAt(p)); }},
        {QKeySequence::MoveToEndOfBlock, QKeySequence::SelectEndOfBlock,
         [this](qsizetype p) { return navigation_.lineEndOfRow(buffer_.rowAt(p)); }},
        {QKeySequence::MoveToStartOfDocument, QKeySequence::SelectStartOfDocument,
         [](qsizetype) { return qsizetype(0); }},
        {QKeySequence::MoveToEndOfDocument, QKeySequence::SelectEndOfDocument, [this](qsizetype) { return length(); }},
    };
    // On a right-to-left line Left goes on to the next character and Right
    // back to the one before (and so for words), as in a text edit.
    const bool rightToLeft =
        layouts_.layout(layouts_.rowAt(cursorPosition())).textOption().textDirection() == Qt::RightToLeft;
    auto mirrored = [&](const Move& move) -> const Move& {
        // The first four moves: next and previous character, next and previous word.
        const std::ptrdiff_t index = &move - moves;
        return rightToLeft && index < 4 ? moves[index ^ 1] : move;
    };
    for (const Move& key : moves) {
        const bool select = event->matches(key.select);
        if (!select && !event->matches(key.move))
            continue;
        const Move& move = mirrored(key);
        const bool vertical = move.move == QKeySequence::MoveToNextLine || move.move == QKeySequence::MoveToPreviousLine
                              || move.move == QKeySequence::MoveToNextPage
                              || move.move == QKeySequence::MoveToPreviousPage;
        // Up on the first line, Down on the last: nothing moves; with Shift
        // the selection goes on to the text's start or end.
        const bool up = move.move == QKeySequence::MoveToPreviousLine;
        const bool down = move.move == QKeySequence::MoveToNextLine;
        if ((up && navigation_.onFirstLine(cursorPosition())) || (down && navigation_.onLastLine(cursorPosition()))) {
            if (select)
                changeSelection({anchor(), up ? 0 : length()});
            ensureCursorVisible();
            return true;
        }
        qsizetype target;
        if (!select && hasSelection() && move.move == QKeySequence::MoveToNextChar)
            target = selectionEnd(); // a selection collapses towards the key
        else if (!select && hasSelection() && move.move == QKeySequence::MoveToPreviousChar)
            target = selectionStart();
        else
            target = move.target(cursorPosition());
        // The caret's height for the next page key survives the move it made.
        const std::optional<qreal> pageY = pageCaretY_;
        changeSelection({select ? anchor() : target, target}, vertical);
        if (move.move == QKeySequence::MoveToNextPage || move.move == QKeySequence::MoveToPreviousPage)
            pageCaretY_ = pageY;
        ensureCursorVisible();
        return true;
    }

    if (readOnly_)
        return false;
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        if (hasSelection()) {
            deleteSelection();
        } else if (cursorPosition() > 0) {
            // One character back: a CR LF pair, or a surrogate pair, at once.
            deleteTo(navigation_.characterBefore(cursorPosition()), PaneEdit::Kind::DeleteBack);
        }
    } else if (event->matches(QKeySequence::Delete)) {
        if (hasSelection())
            deleteSelection();
        else
            deleteTo(navigation_.nextCaretPosition(cursorPosition(), QTextLayout::SkipCharacters),
                     PaneEdit::Kind::DeleteForward);
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            deleteTo(navigation_.previousCaretPosition(cursorPosition(), QTextLayout::SkipWords),
                     PaneEdit::Kind::Other);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelection())
            deleteSelection();
        else
            deleteTo(navigation_.nextCaretPosition(cursorPosition(), QTextLayout::SkipWords), PaneEdit::Kind::Other);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        const qsizetype end = navigation_.lineEndOf(cursorPosition());
        deleteTo(end > cursorPosition() ? end
                                        : navigation_.nextCaretPosition(cursorPosition(), QTextLayout::SkipCharacters),
                 PaneEdit::Kind::Other);
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        const qsizetype from = navigation_.lineStartOf(cursorPosition());
        const qsizetype to =
            navigation_.nextCaretPosition(navigation_.lineEndOf(cursorPosition()), QTextLayout::SkipCharacters);
        edit(from, to - from, QString(), PaneEdit::Kind::Other);
    } else {
        return false;
    }
    ensureCursorVisible();
    return true;
}

// A read-only pane has no caret for the keys to move: they scroll the view,
// as in a read-only QPlainTextEdit.
bool ListPane::scrollReadOnly(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space)
        view_.turnPage(!(modifiers & Qt::ShiftModifier));
    else if (event->matches(QKeySequence::MoveToNextPage))
        view_.turnPage(true);
    else if (event->matches(QKeySequence::MoveToPreviousPage))
        view_.turnPage(false);
    else if (event->key() == Qt::Key_Home && modifiers == Qt::NoModifier)
        view_.scrollToLine({});
    else if (event->key() == Qt::Key_End && modifiers == Qt::NoModifier)
        view_.scrollToLine(view_.lastTop());
    else if (event->key() == Qt::Key_Up)
        view_.scrollByLines(-1);
    else if (event->key() == Qt::Key_Down)
        view_.scrollByLines(1);
    else if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right)
        return false;
    // Left and Right are taken as a scroll area takes them; the lines wrap,
    // so nothing scrolls sideways.
    return true;
}

void ListPane::keyPressEvent(QKeyEvent* event)
{
    const bool editable = !readOnly_;
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (editable && event->matches(QKeySequence::Cut)) {
        cut();
    } else if (editable && event->matches(QKeySequence::Paste)) {
        paste();
    } else if (editable && event->matches(QKeySequence::Undo)) {
        undo();
    } else if (editable && event->matches(QKeySequence::Redo)) {
        redo();
    } else if (readOnly_) {
        if (!scrollReadOnly(event)) {
            event->ignore();
            return;
        }
    } else if (moveOrDelete(event)) {
        // moved, or deleted
    } else if (editable
               && (event->matches(QKeySequence::InsertParagraphSeparator)
                   || event->matches(QKeySequence::InsertLineSeparator))) {
        // Return always types a line feed: a line of the list.
        edit(selectionStart(), selectionEnd() - selectionStart(), QStringLiteral("\n"), PaneEdit::Kind::Typing);
        ensureCursorVisible();
    } else if (editable && typesText(event)) {
        edit(selectionStart(), selectionEnd() - selectionStart(), event->text(), PaneEdit::Kind::Typing);
        ensureCursorVisible();
    } else {
        // Not the pane's: the view does not scroll (Ctrl+Up, Ctrl+Down), and
        // the key goes on to the window.
        event->ignore();
        return;
    }
    // Selected with keys as with the mouse: the primary selection too.
    publishSelection();
    event->accept();
}

// --- Mouse, wheel and focus -----------------------------------------------------------------

void ListPane::mousePressEvent(QMouseEvent* event)
{
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    lastMouse_ = point;
    if (event->button() != Qt::LeftButton)
        return;
    // A click in the composition is the input method's (it may move its own
    // caret); anywhere else it ends the composition: what the input method
    // commits goes in, and what it does not is dropped.
    if (composing()) {
        if (compositionOffsetAt(point) >= 0) {
            pressedInComposition_ = true;
            return;
        }
        if (QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->commit();
        if (composing())
            dropComposition();
    }
    mayDrag_ = false;
    // A third click soon after a double click and near it takes the caret's whole line.
    if (tripleClick_.isActive() && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        const qsizetype row = buffer_.rowAt(cursorPosition());
        const Selection line{navigation_.lineStartOfRow(row), navigation_.lineNextOfRow(row)};
        changeSelection(line);
        // The empty last line selects nothing, and dragging from it goes by characters.
        if (line.anchor != line.position)
            tripleClickLine_ = line;
        else
            tripleClickLine_.reset();
        tripleClick_.stop();
        selecting_ = true;
        return;
    }
    const qsizetype at = positionAt(point);
    if (event->modifiers() == Qt::ShiftModifier) {
        if (tripleClickLine_)
            extendByLines(at);
        else if (doubleClickWord_)
            extendByWords(at, point.x());
        else
            changeSelection({anchor(), at});
    } else if (hasSelection() && at >= selectionStart() && at <= selectionEnd()) {
        // A press on the selection may start dragging it.
        mayDrag_ = true;
        pressPoint_ = point;
        return;
    } else {
        changeSelection({at, at});
        doubleClickWord_.reset();
        tripleClickLine_.reset();
    }
    selecting_ = true;
    if (!readOnly_)
        ensureCursorVisible();
}

void ListPane::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    lastMouse_ = point;
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (mayDrag_) {
        if ((point - pressPoint_).manhattanLength() > QApplication::startDragDistance()) {
            mayDrag_ = false;
            selecting_ = false;
            // Only with the button held down as the window system knows it:
            // the drag waits for its release.
            if (QGuiApplication::mouseButtons() & Qt::LeftButton)
                startDrag();
        }
        return;
    }
    selectTowards(point);
    // Held beyond the edge, the selection goes on with the scrolling view.
    if (viewport()->rect().contains(point))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(100, this);
}

void ListPane::selectTowards(const QPoint& point)
{
    const qsizetype at = positionAt(point);
    if (tripleClickLine_)
        extendByLines(at);
    else if (doubleClickWord_)
        extendByWords(at, point.x());
    else if (selecting_)
        changeSelection({anchor(), at});
}

// Dragged from a double-clicked word: the word stays selected, and the other
// end goes to the start or the end of the word under the pointer, whichever
// is nearer; between words, the selection stays as it is.
void ListPane::extendByWords(qsizetype position, qreal x)
{
    const Selection word = *doubleClickWord_;
    const qsizetype wordFrom = std::min(word.anchor, word.position);
    const qsizetype wordTo = std::max(word.anchor, word.position);
    if (position >= wordFrom && position <= wordTo) {
        changeSelection(word);
        return;
    }
    const std::optional<qsizetype> start = navigation_.wordEdge(position, true);
    if (!start)
        return;
    const std::optional<qsizetype> end = navigation_.wordEdge(*start, false);
    if (!end || *end == *start)
        return;
    const LinePlace startPlace = layouts_.placeOf(*start);
    if (!(layouts_.placeOf(*end) == startPlace))
        return;
    const qsizetype rowStart = layouts_.start(startPlace.row);
    const QTextLine line = layouts_.layout(startPlace.row).lineAt(startPlace.line);
    const qreal startX = kMargin + line.cursorToX(int(*start - rowStart));
    const qreal endX = kMargin + line.cursorToX(int(*end - rowStart));
    if (x < startX || x > endX)
        return;
    const qsizetype anchorAt = position < word.position ? wordTo : wordFrom;
    changeSelection({anchorAt, x - startX < endX - x ? *start : *end});
    publishSelection();
}

// Dragged from a triple-clicked line: whole lines.
void ListPane::extendByLines(qsizetype position)
{
    const Selection line = *tripleClickLine_;
    const qsizetype lineFrom = std::min(line.anchor, line.position);
    const qsizetype lineTo = std::max(line.anchor, line.position);
    if (position >= lineFrom && position <= lineTo) {
        changeSelection(line);
        return;
    }
    const qsizetype row = buffer_.rowAt(position);
    if (position < line.position)
        changeSelection({lineTo, navigation_.lineStartOfRow(row)});
    else
        changeSelection({lineFrom, navigation_.lineNextOfRow(row)});
    publishSelection();
}

void ListPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedInComposition_) {
        pressedInComposition_ = false;
        const int offset = compositionOffsetAt(event->position().toPoint());
        if (offset >= 0 && QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
        return;
    }
    if (autoScroll_.isActive() && !dragHovering_) {
        autoScroll_.stop();
        ensureCursorVisible();
    }
    // The middle button pastes the primary selection where it is let go.
    if (event->button() == Qt::MiddleButton) {
        pasteSelectionClipboard(event->position().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (mayDrag_) {
        // Pressed on the selection and let go without dragging: the caret goes there.
        mayDrag_ = false;
        const qsizetype at = positionAt(event->position().toPoint());
        changeSelection({at, at});
    }
    if (selecting_) {
        selecting_ = false;
        publishSelection();
    }
}

void ListPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    mayDrag_ = false;
    const QPoint point = event->position().toPoint();
    const qsizetype at = positionAt(point);
    changeSelection({at, at});
    // A word on a line that holds text; on an empty line only the caret.
    const LinePlace place = layouts_.placeOf(at);
    if (layouts_.layout(place.row).lineAt(place.line).textLength() > 0) {
        const auto [from, to] = navigation_.wordAt(at);
        changeSelection({from, to});
    }
    if (hasSelection())
        doubleClickWord_ = selection_;
    else
        doubleClickWord_.reset();
    tripleClickPoint_ = point;
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    publishSelection();
}

void ListPane::publishSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    auto* data = new PrimarySelection(this, selectionStart(), selectionEnd());
    published_ = data;
    clipboard->setMimeData(data, QClipboard::Selection);
}

void ListPane::keepPublished(qsizetype from)
{
    if (auto* data = static_cast<PrimarySelection*>(published_.data()); data && from < data->end()) {
        data->keep();
        published_ = nullptr;
    }
}

void ListPane::pasteSelectionClipboard(const QPoint& at)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (readOnly_ || !clipboard->supportsSelection())
        return;
    const qsizetype position = positionAt(at);
    changeSelection({position, position});
    history_.closeStep();
    const QMimeData* source = clipboard->mimeData(QClipboard::Selection);
    if (source && canInsertFromMimeData(source))
        insertFromMimeData(source);
}

void ListPane::wheelEvent(QWheelEvent* event)
{
    const int degrees = event->angleDelta().y();
    // Control zooms a read-only pane, a point a notch, as a read-only QPlainTextEdit.
    if (readOnly_ && (event->modifiers() & Qt::ControlModifier)) {
        QFont zoomed = font();
        const qreal size = zoomed.pointSizeF() + degrees / 120.0;
        if (size > 0) {
            zoomed.setPointSizeF(size);
            setFont(zoomed);
        }
        event->accept();
        return;
    }
    if (degrees == 0 || (event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Shift turns pages, as on a scroll bar: at most a page a notch.
    const bool pages = event->modifiers() & Qt::ShiftModifier;
    const int step = pages ? view_.pageLines() : QApplication::wheelScrollLines();
    int lines = std::clamp(-degrees * step / 120, pages ? -step : INT_MIN, pages ? step : INT_MAX);
    if (lines == 0)
        lines = degrees > 0 ? -1 : 1;
    view_.scrollByLines(lines);
    event->accept();
}

void ListPane::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    restartBlinking();
    viewport()->update();
}

void ListPane::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    blink_.stop();
    viewport()->update();
}

void ListPane::restartBlinking()
{
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flash > 0)
        blink_.start(flash / 2, this);
    else
        blink_.stop();
}

void ListPane::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update();
    } else if (event->timerId() == autoScroll_.timerId()) {
        autoScrollStep();
    } else if (event->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// Selecting with the mouse held beyond the pane's edge, or a drag hovering
// near it, scrolls the view a line at a time, the sooner the further out.
void ListPane::autoScrollStep()
{
    QRect visible = viewport()->rect();
    QPoint point;
    if (dragHovering_) {
        point = dragPoint_;
        const int marginX = std::min(visible.width() / 3, 20);
        const int marginY = std::min(visible.height() / 3, 20);
        visible.adjust(marginX, marginY, -marginX, -marginY);
    } else {
        point = lastMouse_;
        selectTowards(point);
    }
    const int deltaY = std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    const int deltaX = std::max(point.x() - visible.left(), visible.right() - point.x()) - visible.width();
    int delta = std::max(deltaX, deltaY);
    if (delta < 0)
        return;
    delta = std::max(delta, 7);
    autoScroll_.start(4900 / (delta * delta), this);
    if (deltaY > 0)
        view_.scrollByLines(point.y() < visible.center().y() ? -1 : 1);
    if (dragHovering_) {
        dropCaret_ = positionAt(point);
        viewport()->update();
    }
}

void ListPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        layouts_.setFont(font());
        relayout();
    } else if (event->type() == QEvent::PaletteChange || event->type() == QEvent::EnabledChange
               || event->type() == QEvent::ActivationChange) {
        viewport()->update();
    }
}

// --- Menus, input methods, drag and drop --------------------------------------------

QMenu* ListPane::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto step) {
        QAction* action = menu->addAction(text, this, step);
        action->setShortcut(QKeySequence(key));
        action->setEnabled(enabled);
        return action;
    };
    const bool editable = !readOnly_;
    if (editable) {
        add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu->addSeparator();
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (editable) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        add(tr("&Paste"), QKeySequence::Paste, clipboard && canInsertFromMimeData(clipboard), [this] { paste(); });
        QAction* remove = menu->addAction(tr("Delete"), this, [this] { deleteSelection(); });
        remove->setEnabled(hasSelection());
    }
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, length() > 0, [this] { selectAll(); });
    return menu;
}

void ListPane::contextMenuEvent(QContextMenuEvent* event)
{
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}

void ListPane::inputMethodEvent(QInputMethodEvent* event)
{
    if (readOnly_) {
        event->ignore();
        return;
    }
    // What is composed replaces the selection once it is committed, in one
    // step: taken away first, it could leave the caret inside a CR LF pair.
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        qsizetype from = selectionStart();
        qsizetype removed = selectionEnd() - from;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            from = std::clamp<qsizetype>(cursorPosition() + event->replacementStart(), 0, length());
            removed = std::clamp<qsizetype>(event->replacementLength(), 0, length() - from);
        }
        inputMethodEditing_ = true;
        try {
            edit(from, removed, event->commitString(), PaneEdit::Kind::Typing);
        } catch (...) {
            inputMethodEditing_ = false;
            throw;
        }
        inputMethodEditing_ = false;
    }
    preedit_ = event->preeditString();
    preeditCursor_ = int(preedit_.size());
    preeditCaretHidden_ = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCaretHidden_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                formats << QTextLayout::FormatRange{attribute.start, attribute.length, format};
        }
    }
    layouts_.setPreedit(cursorPosition(), preedit_, formats);
    view_.keepTopInside();
    viewport()->update();
    ensureCursorVisible();
    event->accept();
}

void ListPane::dropComposition()
{
    preedit_.clear();
    preeditCursor_ = 0;
    preeditCaretHidden_ = false;
    layouts_.setPreedit(cursorPosition(), QString(), {});
    view_.keepTopInside();
    viewport()->update();
}

int ListPane::compositionOffsetAt(const QPoint& point) const
{
    if (!composing())
        return -1;
    const qsizetype row = layouts_.rowAt(cursorPosition());
    const std::optional<qreal> top = view_.rowTop(row);
    if (!top)
        return -1;
    const QTextLayout& laid = layouts_.layout(row);
    for (int i = 0; i < laid.lineCount(); ++i) {
        const QTextLine line = laid.lineAt(i);
        if (point.y() < *top + line.y() || point.y() >= *top + line.y() + line.height())
            continue;
        // The layout holds the composition at the caret.
        const int offset = line.xToCursor(point.x() - kMargin) - int(cursorPosition() - layouts_.start(row));
        return offset >= 0 && offset <= preedit_.size() ? offset : -1;
    }
    return -1;
}

QVariant ListPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const qsizetype row = buffer_.rowAt(cursorPosition());
    const qsizetype start = buffer_.rowStart(row);
    const qsizetype inRow = cursorPosition() - start;
    switch (query) {
    case Qt::ImEnabled: return !readOnly_;
    case Qt::ImReadOnly: return readOnly_;
    case Qt::ImCursorRectangle: return cursorRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    case Qt::ImCursorPosition: return int(inRow);
    case Qt::ImAbsolutePosition: return cursorPosition();
    case Qt::ImSurroundingText: return buffer_.rowText(row).toString();
    case Qt::ImTextBeforeCursor: return buffer_.rowText(row).left(inRow).toString();
    case Qt::ImTextAfterCursor: return buffer_.rowText(row).mid(inRow).toString();
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImAnchorPosition: return int(std::clamp<qsizetype>(anchor() - start, 0, buffer_.rowEnd(row) - start));
    case Qt::ImHints: return int(inputMethodHints());
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

namespace {

// Marks a drag's data with the pane it comes from, for a drop to tell a move
// within the pane even where the platform's drag does not name its source.
const QString kDraggedFrom = QStringLiteral("application/x-orvanel-list-pane");

QByteArray paneMark(const ListPane* pane)
{
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' + QByteArray::number(quintptr(pane));
}

} // namespace

QMimeData* ListPane::dragData() const
{
    QMimeData* data = createMimeDataFromSelection();
    data->setData(kDraggedFrom, paneMark(this));
    return data;
}

bool ListPane::isOwnDrag(const QDropEvent& event) const
{
    if (event.source() == this)
        return true;
    const QMimeData* data = event.mimeData();
    return data && data->hasFormat(kDraggedFrom) && data->data(kDraggedFrom) == paneMark(this);
}

void ListPane::startDrag()
{
    const qsizetype from = selectionStart();
    const QString dragged = selectedText();
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData());
    movedWithin_ = false;
    const Qt::DropActions actions = readOnly_ ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction done = drag->exec(actions, readOnly_ ? Qt::CopyAction : Qt::MoveAction);
    // A move to another place takes the text away here, unless the pane
    // itself took the drop (and moved the text already, or copied it).
    if (done == Qt::MoveAction && !readOnly_ && !movedWithin_ && drag->target() != viewport()
        && buffer_.mid(from, dragged.size()) == dragged)
        edit(from, dragged.size(), QString(), PaneEdit::Kind::Other);
}

void ListPane::dragEnterEvent(QDragEnterEvent* event)
{
    if (readOnly_ || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    dragHovering_ = true;
    event->acceptProposedAction();
}

void ListPane::dragMoveEvent(QDragMoveEvent* event)
{
    if (readOnly_ || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    dragPoint_ = event->position().toPoint();
    if (!autoScroll_.isActive())
        autoScroll_.start(100, this);
    dropCaret_ = positionAt(dragPoint_);
    viewport()->update();
    event->acceptProposedAction();
}

void ListPane::dragLeaveEvent(QDragLeaveEvent*)
{
    dragHovering_ = false;
    autoScroll_.stop();
    dropCaret_ = -1;
    viewport()->update();
}

void ListPane::dropEvent(QDropEvent* event)
{
    dragHovering_ = false;
    autoScroll_.stop();
    dropCaret_ = -1;
    viewport()->update();
    if (readOnly_ || !canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    const qsizetype at = positionAt(event->position().toPoint());
    const QString dropped = event->mimeData()->text();
    const BusyWhileLong busy(dropped.size());
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    if (isOwnDrag(*event) && event->dropAction() == Qt::MoveAction && buffer_.mid(from, to - from) == dropped) {
        if (at >= from && at <= to) {
            event->ignore(); // onto itself: nothing moves
            return;
        }
        // The move is one replacement of the stretch between the two places,
        // and so one step to undo.
        const qsizetype low = std::min(from, at);
        const qsizetype high = std::max(to, at);
        const QString between = at < from ? buffer_.mid(at, from - at) : buffer_.mid(to, at - to);
        const QString moved = at < from ? dropped + between : between + dropped;
        const qsizetype end = at < from ? at + dropped.size() : at;
        edit(low, high - low, moved, PaneEdit::Kind::Other, Selection{end, end});
        movedWithin_ = true;
    } else {
        edit(at, 0, dropped, PaneEdit::Kind::Other, Selection{at + dropped.size(), at + dropped.size()});
    }
    ensureCursorVisible();
    event->acceptProposedAction();
}

// --- The view ----------------------------------------------------------------------------

void ListPane::relayout()
{
    view_.setViewportWidth(viewport()->width());
    viewport()->update();
}

void ListPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ListPane::scrollContentsBy(int, int)
{
    // Moved by the user, the view shows the place the scroll bar counts to.
    // Moved by the pane itself, it already shows the pane's place.
    if (!movingScrollBar_)
        view_.scrollToValue(verticalScrollBar()->value());
    viewport()->update();
}

void ListPane::ensureCursorVisible() { view_.ensureVisible(layouts_.placeOf(cursorPosition())); }

std::pair<qsizetype, qsizetype> ListPane::visibleRange() const { return view_.visibleRange(); }

qsizetype ListPane::positionAt(const QPoint& point) const { return view_.positionAt(point); }

QRect ListPane::cursorRect() const
{
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    return view_.caretRect(cursorPosition(), preedit_.isEmpty() ? 0 : preeditCursor_, width);
}

QRect ListPane::characterRect(qsizetype position) const { return view_.characterRect(position); }

// The scroll bar shows the view's range and place; the scroll area shows the
// bar only when it is needed.
void ListPane::showScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const bool moving = movingScrollBar_;
    movingScrollBar_ = true;
    bar->setRange(0, view_.scrollMaximum());
    bar->setSingleStep(1);
    bar->setPageStep(view_.pageLines());
    bar->setValue(view_.scrollValue(view_.top()));
    movingScrollBar_ = moving;
}

void ListPane::showScrollPlace()
{
    const bool moving = movingScrollBar_;
    movingScrollBar_ = true;
    verticalScrollBar()->setValue(view_.scrollValue(view_.top()));
    movingScrollBar_ = moving;
    viewport()->update();
}

void ListPane::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Text));
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    const qsizetype caret = cursorPosition();
    const qsizetype preeditRow = preedit_.isEmpty() ? -1 : layouts_.rowAt(caret);
    const bool showCaret = hasFocus() && caretShown_ && !readOnly_ && !(composing() && preeditCaretHidden_);
    const int caretWidth = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    const qreal lineEndWidth = QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' '));

    for (const pane::PaneView::VisibleRow& visible : view_.visibleRows()) {
        const qsizetype row = visible.row;
        const QTextLayout& laid = layouts_.layout(row);
        const qsizetype start = layouts_.start(row);
        const qsizetype end = layouts_.end(row);
        // Positions after the caret move on by the text being composed there.
        auto shown = [&](qsizetype position) {
            int at = int(position - start);
            if (row == preeditRow && position >= caret)
                at += int(preedit_.size());
            return at;
        };
        QList<QTextLayout::FormatRange> ranges;
        if (from < end && to > start) {
            QTextCharFormat selected;
            selected.setBackground(palette().brush(QPalette::Highlight));
            selected.setForeground(palette().brush(QPalette::HighlightedText));
            const qsizetype a = std::max(from, start);
            const qsizetype b = std::min(to, end);
            ranges << QTextLayout::FormatRange{shown(a), shown(b) - shown(a), selected};
        }
        const QPointF origin(kMargin, visible.top);
        laid.draw(&painter, origin, ranges, event->rect());
        for (const Mark& mark : marks_) {
            const qsizetype a = std::max(mark.start, start);
            const qsizetype b = std::min(mark.start + mark.length, end);
            if (a < b)
                drawWave(painter, laid, origin, shown(a), shown(b));
        }

        // A selected line end shows as a little selected space after the line.
        if (buffer_.rowEndsLine(row) && from <= end && to > end) {
            const QTextLine line = laid.lineAt(laid.lineCount() - 1);
            const qreal x = line.cursorToX(shown(end));
            const bool rightToLeft = laid.textOption().textDirection() == Qt::RightToLeft;
            painter.fillRect(QRectF(origin.x() + (rightToLeft ? x - lineEndWidth : x), origin.y() + line.y(),
                                    lineEndWidth, line.height()),
                             palette().brush(QPalette::Highlight));
        }
        if (showCaret && layouts_.rowAt(caret) == row)
            laid.drawCursor(&painter, origin, int(caret - start) + (row == preeditRow ? preeditCursor_ : 0),
                            caretWidth);
        if (dropCaret_ >= 0 && layouts_.rowAt(dropCaret_) == row)
            laid.drawCursor(&painter, origin, int(dropCaret_ - start), caretWidth);
    }
}

// A marked stretch is underlined with a wave of the mark's underline colour,
// drawn here rather than by the text layout: Qt's own spell-check wave is a
// pixel high at desktop sizes and reads as a faint dotted line.
void ListPane::drawWave(QPainter& painter, const QTextLayout& laid, const QPointF& origin, int from, int to) const
{
    const QColor colour = markFormat_.underlineColor().isValid() ? markFormat_.underlineColor() : QColor(Qt::red);
    const qreal step = 2.0; // half a wave
    const qreal height = 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, 1.2));
    for (int i = 0; i < laid.lineCount(); ++i) {
        const QTextLine line = laid.lineAt(i);
        const int a = std::max(from, line.textStart());
        const int b = std::min(to, line.textStart() + line.textLength());
        if (a >= b)
            continue;
        const qreal x1 = std::min(line.cursorToX(a), line.cursorToX(b));
        const qreal x2 = std::max(line.cursorToX(a), line.cursorToX(b));
        const qreal y = origin.y() + line.y() + line.ascent() + std::max<qreal>(1.0, line.descent() - height - 1.0);
        QPainterPath wave(QPointF(origin.x() + x1, y));
        bool down = true;
        for (qreal x = x1 + step; x < x2 + step; x += step, down = !down)
            wave.lineTo(origin.x() + std::min(x, x2), down ? y + height : y);
        painter.drawPath(wave);
    }
    painter.restore();
}

void ListPane::setMarks(QList<Mark> marks, const QTextCharFormat& format)
{
    if (marks == marks_ && format == markFormat_)
        return;
    marks_ = std::move(marks);
    markFormat_ = format;
    viewport()->update();
}

} // namespace orvanel::platform
