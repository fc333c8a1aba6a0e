#include "platform/pane/PaneController.h"

#include "platform/pane/PaneMime.h"
#include "platform/qt/BusyCursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QTextLine>

#include <algorithm>
#include <utility>

namespace orvanel::platform::pane {

namespace {

// From this many characters a paste or a drop shows the busy cursor: a list
// of hundreds of thousands of lines takes a moment to go in.
constexpr qsizetype kBusyFrom = 64 * 1024;

// The busy cursor while a long text goes in, gone again even if it fails.
void busyWhileLong(std::optional<BusyCursor>& busy, qsizetype characters)
{
    if (characters >= kBusyFrom)
        busy.emplace();
}

// The move a key makes on a right-to-left line, where Left goes on to the
// next character and Right back to the one before (and so for words).
PaneMove mirrored(PaneMove move)
{
    switch (move) {
    case PaneMove::NextCharacter: return PaneMove::PreviousCharacter;
    case PaneMove::PreviousCharacter: return PaneMove::NextCharacter;
    case PaneMove::NextWord: return PaneMove::PreviousWord;
    case PaneMove::PreviousWord: return PaneMove::NextWord;
    default: return move;
    }
}

} // namespace

PaneController::PaneController(Listener& listener)
    : listener_(listener)
{
}

PaneController::~PaneController() { keepPublished(0); }

// --- The text -------------------------------------------------------------------

void PaneController::setText(QString text)
{
    keepPublished(0);
    buffer_.setText(std::move(text));
    history_.clear();
    marks_.clear();
    layouts_.setFirstRowCentred(false);
    view_.resetTop();
    afterTextChange({});
}

void PaneController::setFirstLineCentred(bool centred)
{
    layouts_.setFirstRowCentred(centred);
    view_.forgetLastScreenful();
    listener_.onRepaint();
}

// --- Caret and selection -------------------------------------------------------------

QString PaneController::selectedText() const
{
    // A copy of its own, even of the whole text: the clipboard keeps it, and
    // a text shared with the pane would be copied whole at the next keystroke.
    return buffer_.mid(selectionStart(), selectionEnd() - selectionStart());
}

void PaneController::setSelection(Selection selection, bool keepPreferredX)
{
    selection.anchor = buffer_.caretPosition(selection.anchor);
    selection.position = buffer_.caretPosition(selection.position);
    // The composition stands at the caret: moved another way than by the
    // input method, the caret leaves it behind, and the input method starts afresh.
    if (composing() && !inputMethodEditing_ && selection.position != selection_.position) {
        listener_.onCompositionAbandoned();
        dropComposition();
    }
    if (!keepPreferredX)
        preferredX_ = -1;
    pageCaretY_.reset();
    const Selection old = selection_;
    selection_ = selection;
    listener_.onSelectionChanged(old, selection);
}

void PaneController::setViewport(std::function<int()> height, std::function<void()> scrolled,
                                 std::function<void()> rangeChanged)
{
    view_.setViewportHeight(std::move(height));
    view_.setScrolled(std::move(scrolled));
    view_.setRangeChanged(std::move(rangeChanged));
}

void PaneController::ensureCaretVisible() { view_.ensureVisible(layouts_.placeOf(selection_.position)); }

// --- Editing -----------------------------------------------------------------

void PaneController::edit(qsizetype from, qsizetype length, const QString& text, PaneEdit::Kind kind,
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
    moveMarks(marks_, from, length, text.size());
    listener_.onTextReplaced(from, removed, text);
    afterTextChange(caret);
}

void PaneController::afterTextChange(const Selection& selection)
{
    // First the view onto rows that exist: what follows lays rows out.
    layouts_.invalidate();
    view_.textChanged();
    // Changed another way than by the input method, the text no longer has
    // the place the composition was for: the input method starts afresh.
    if (composing() && !inputMethodEditing_) {
        listener_.onCompositionAbandoned();
        dropComposition();
    }
    // What the mouse selected lies elsewhere now.
    doubleClickWord_.reset();
    tripleClickLine_.reset();
    view_.keepTopInside();
    listener_.onTextChanged();
    setSelection(selection);
    announceUndoRedo();
    listener_.onRepaint();
}

void PaneController::announceUndoRedo()
{
    if (undoWas_ != canUndo())
        listener_.onUndoAvailable(undoWas_ = canUndo());
    if (redoWas_ != canRedo())
        listener_.onRedoAvailable(redoWas_ = canRedo());
}

void PaneController::insertText(const QString& text)
{
    if (readOnly_)
        return;
    edit(selectionStart(), selectionEnd() - selectionStart(), text, PaneEdit::Kind::Other);
    ensureCaretVisible();
}

void PaneController::appendText(const QString& text)
{
    if (readOnly_)
        return;
    edit(buffer_.size(), 0, text, PaneEdit::Kind::Other, selection_);
}

void PaneController::replaceText(qsizetype from, qsizetype length, const QString& text)
{
    if (readOnly_)
        return;
    edit(from, length, text, PaneEdit::Kind::Other);
}

void PaneController::deleteSelection()
{
    if (!readOnly_ && hasSelection())
        edit(selectionStart(), selectionEnd() - selectionStart(), QString(), PaneEdit::Kind::Other);
}

void PaneController::deleteTo(qsizetype position, PaneEdit::Kind kind)
{
    const qsizetype caret = selection_.position;
    const qsizetype from = std::min(position, caret);
    const qsizetype to = std::max(position, caret);
    if (from < to)
        edit(from, to - from, QString(), kind);
}

void PaneController::undo()
{
    if (!readOnly_ && history_.canUndo())
        replay(true);
}

void PaneController::redo()
{
    if (!readOnly_ && history_.canRedo())
        replay(false);
}

// Puts the next recorded step back (undoing) or makes it again: the text
// at the step's place goes from what it holds now to what it held.
void PaneController::replay(bool undoing)
{
    history_.reserveStep();
    const PaneEdit& step = undoing ? history_.nextUndo() : history_.nextRedo();
    const qsizetype from = step.from;
    const QString& now = undoing ? step.inserted : step.removed;
    const QString& restored = undoing ? step.removed : step.inserted;
    const Selection selection = undoing ? step.before : step.after;
    keepPublished(from);
    buffer_.replace(from, now.size(), restored);
    moveMarks(marks_, from, now.size(), restored.size());
    listener_.onTextReplaced(from, now, restored);
    const qsizetype restoredEnd = from + restored.size(); // the step moves to the other stack below
    if (undoing)
        history_.undone();
    else
        history_.redone();
    afterTextChange(selection);
    // First where a QPlainTextEdit leaves its caret, the end of what was put
    // back, so that the view is the box's wherever the caret put back shows
    // there too.
    view_.ensureVisible(layouts_.placeOf(restoredEnd));
    ensureCaretVisible();
}

// --- The keys' commands --------------------------------------------------------------

// The selection if there is one, else from the caret to where `end` finds.
template <class End>
void PaneController::deleteSelectionOr(End end, PaneEdit::Kind kind)
{
    if (readOnly_)
        return;
    if (hasSelection())
        deleteSelection();
    else
        deleteTo(end(selection_.position), kind);
    ensureCaretVisible();
}

void PaneController::deleteBackward()
{
    deleteSelectionOr([this](qsizetype p) { return navigation_.characterBefore(p); }, PaneEdit::Kind::DeleteBack);
}

void PaneController::deleteForward()
{
    deleteSelectionOr([this](qsizetype p) { return navigation_.nextCaretPosition(p, QTextLayout::SkipCharacters); },
                      PaneEdit::Kind::DeleteForward);
}

void PaneController::deleteWordBackward()
{
    deleteSelectionOr([this](qsizetype p) { return navigation_.previousCaretPosition(p, QTextLayout::SkipWords); },
                      PaneEdit::Kind::Other);
}

void PaneController::deleteWordForward()
{
    deleteSelectionOr([this](qsizetype p) { return navigation_.nextCaretPosition(p, QTextLayout::SkipWords); },
                      PaneEdit::Kind::Other);
}

void PaneController::deleteToLineEnd()
{
    if (readOnly_)
        return;
    const qsizetype caret = selection_.position;
    const qsizetype end = navigation_.lineEndOf(caret);
    deleteTo(end > caret ? end : navigation_.nextCaretPosition(caret, QTextLayout::SkipCharacters),
             PaneEdit::Kind::Other);
    ensureCaretVisible();
}

void PaneController::deleteLine()
{
    if (readOnly_)
        return;
    const qsizetype caret = selection_.position;
    const qsizetype from = navigation_.lineStartOf(caret);
    const qsizetype to = navigation_.nextCaretPosition(navigation_.lineEndOf(caret), QTextLayout::SkipCharacters);
    edit(from, to - from, QString(), PaneEdit::Kind::Other);
    ensureCaretVisible();
}

void PaneController::type(const QString& text)
{
    if (readOnly_)
        return;
    edit(selectionStart(), selectionEnd() - selectionStart(), text, PaneEdit::Kind::Typing);
    ensureCaretVisible();
}

void PaneController::move(PaneMove move, bool select)
{
    if (layouts_.isRightToLeft(layouts_.rowAt(selection_.position)))
        move = mirrored(move);
    const bool page = move == PaneMove::NextPage || move == PaneMove::PreviousPage;
    const bool vertical = page || move == PaneMove::NextLine || move == PaneMove::PreviousLine;
    // Up on the first line, Down on the last: nothing moves; with Shift the
    // selection goes on to the text's start or end.
    const bool up = move == PaneMove::PreviousLine;
    const bool down = move == PaneMove::NextLine;
    if ((up && navigation_.onFirstLine(selection_.position)) || (down && navigation_.onLastLine(selection_.position))) {
        if (select)
            setSelection({selection_.anchor, up ? 0 : buffer_.size()});
        ensureCaretVisible();
        return;
    }
    qsizetype target;
    if (!select && hasSelection() && move == PaneMove::NextCharacter)
        target = selectionEnd(); // a selection collapses towards the key
    else if (!select && hasSelection() && move == PaneMove::PreviousCharacter)
        target = selectionStart();
    else
        target = moveTarget(move, selection_.position);
    // The caret's height for the next page key survives the move it made.
    const std::optional<qreal> pageY = pageCaretY_;
    setSelection({select ? selection_.anchor : target, target}, vertical);
    if (page)
        pageCaretY_ = pageY;
    ensureCaretVisible();
}

qsizetype PaneController::moveTarget(PaneMove move, qsizetype position)
{
    using Mode = QTextLayout::CursorMode;
    switch (move) {
    case PaneMove::NextCharacter: return navigation_.nextCaretPosition(position, Mode::SkipCharacters);
    case PaneMove::PreviousCharacter: return navigation_.previousCaretPosition(position, Mode::SkipCharacters);
    case PaneMove::NextWord: return navigation_.nextCaretPosition(position, Mode::SkipWords);
    case PaneMove::PreviousWord: return navigation_.previousCaretPosition(position, Mode::SkipWords);
    case PaneMove::NextLine: return verticalMove(position, 1);
    case PaneMove::PreviousLine: return verticalMove(position, -1);
    case PaneMove::NextPage: return pageMove(position, true);
    case PaneMove::PreviousPage: return pageMove(position, false);
    case PaneMove::StartOfLine: return navigation_.lineStartOf(position);
    case PaneMove::EndOfLine: return navigation_.lineEndOf(position);
    case PaneMove::StartOfBlock: return navigation_.paragraphStartOfRow(buffer_.rowAt(position));
    case PaneMove::EndOfBlock: return navigation_.paragraphEndOfRow(buffer_.rowAt(position));
    case PaneMove::StartOfDocument: return 0;
    case PaneMove::EndOfDocument: return buffer_.size();
    }
    return position;
}

qsizetype PaneController::verticalMove(qsizetype position, int lines)
{
    if (preferredX_ < 0)
        preferredX_ = navigation_.caretX(position);
    return navigation_.verticalMove(position, lines, preferredX_);
}

// The view moves by the lines that fit whole, and the caret goes at least a
// line and on to the height on screen it had at the first of consecutive
// page keys, keeping its x.
qsizetype PaneController::pageMove(qsizetype position, bool down)
{
    ensureCaretVisible();
    LinePlace caret = layouts_.placeOf(position);
    if (preferredX_ < 0)
        preferredX_ = navigation_.caretX(position);
    if (!pageCaretY_)
        pageCaretY_ = view_.yOf(caret);
    qreal target = *pageCaretY_;
    if (!view_.turnPage(down))
        target = down ? view_.viewportHeight() : 0; // the caret to the last line, or the first
    do {
        if (!(down ? layouts_.next(caret) : layouts_.previous(caret)))
            break;
    } while (down ? view_.yOf(caret) < target : view_.yOf(caret) > target);
    return navigation_.positionOnLine(caret, preferredX_);
}

// --- Clipboard and drags ----------------------------------------------------------

void PaneController::cut()
{
    if (readOnly_ || !hasSelection())
        return;
    copy();
    deleteSelection();
    ensureCaretVisible();
}

void PaneController::copy() const
{
    if (hasSelection())
        QGuiApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void PaneController::paste()
{
    // The clipboard read once: another program's long list comes over each time it is asked.
    if (!readOnly_)
        insertFromMimeData(QGuiApplication::clipboard()->mimeData());
}

bool PaneController::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText() && !source->text().isEmpty();
}

void PaneController::insertFromMimeData(const QMimeData* source)
{
    if (readOnly_ || !source || !source->hasText())
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    std::optional<BusyCursor> busy;
    busyWhileLong(busy, text.size());
    insertText(text);
}

QMimeData* PaneController::createMimeDataFromSelection() const { return textData(selectedText()); }

void PaneController::publishSelection()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!hasSelection() || !clipboard->supportsSelection())
        return;
    auto* data = new PrimarySelection(buffer_, selectionStart(), selectionEnd());
    published_ = data;
    clipboard->setMimeData(data, QClipboard::Selection);
}

void PaneController::keepPublished(qsizetype from)
{
    if (auto* data = static_cast<PrimarySelection*>(published_.data()); data && from < data->end()) {
        data->keep();
        published_ = nullptr;
    }
}

void PaneController::pasteSelectionClipboard(qsizetype position)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (readOnly_ || !clipboard->supportsSelection())
        return;
    setSelection({position, position});
    history_.closeStep();
    insertFromMimeData(clipboard->mimeData(QClipboard::Selection));
}

PaneController::Dropped PaneController::drop(qsizetype at, const QString& text, bool ownMove)
{
    if (readOnly_)
        return Dropped::Refused;
    std::optional<BusyCursor> busy;
    busyWhileLong(busy, text.size());
    const qsizetype from = selectionStart();
    const qsizetype to = selectionEnd();
    Dropped dropped = Dropped::Inserted;
    if (ownMove && buffer_.mid(from, to - from) == text) {
        if (at >= from && at <= to)
            return Dropped::Refused; // onto itself: nothing moves
        const qsizetype low = std::min(from, at);
        const qsizetype high = std::max(to, at);
        const QString between = at < from ? buffer_.mid(at, from - at) : buffer_.mid(to, at - to);
        const QString moved = at < from ? text + between : between + text;
        const qsizetype end = at < from ? at + text.size() : at;
        edit(low, high - low, moved, PaneEdit::Kind::Other, Selection{end, end});
        dropped = Dropped::Moved;
    } else {
        edit(at, 0, text, PaneEdit::Kind::Other, Selection{at + text.size(), at + text.size()});
    }
    ensureCaretVisible();
    return dropped;
}

void PaneController::removeDragged(qsizetype from, const QString& dragged)
{
    if (!readOnly_ && buffer_.mid(from, dragged.size()) == dragged)
        edit(from, dragged.size(), QString(), PaneEdit::Kind::Other);
}

// --- The mouse ----------------------------------------------------------------------

void PaneController::clickAt(qsizetype position)
{
    setSelection({position, position});
    doubleClickWord_.reset();
    tripleClickLine_.reset();
}

void PaneController::extendTo(qsizetype position, qreal x)
{
    if (tripleClickLine_)
        extendByLines(position);
    else if (doubleClickWord_)
        extendByWords(position, x);
    else
        setSelection({selection_.anchor, position});
}

void PaneController::tripleClick()
{
    const qsizetype row = buffer_.rowAt(selection_.position);
    const Selection line{navigation_.paragraphStartOfRow(row), navigation_.paragraphNextOfRow(row)};
    setSelection(line);
    // The empty last line selects nothing, and dragging from it goes by characters.
    if (line.anchor != line.position)
        tripleClickLine_ = line;
    else
        tripleClickLine_.reset();
}

void PaneController::doubleClickAt(qsizetype position)
{
    setSelection({position, position});
    const LinePlace place = layouts_.placeOf(position);
    // A text document's line holds the line separator (U+2028) it ends with:
    // a line of nothing else is not empty.
    const bool endsInSeparator = place.line + 1 == layouts_.lineCount(place.row) && buffer_.rowEndsLine(place.row)
                                 && !navigation_.endsParagraph(place.row);
    if (layouts_.layout(place.row).lineAt(place.line).textLength() > 0 || endsInSeparator) {
        const auto [from, to] = navigation_.wordAt(position);
        setSelection({from, to});
    }
    if (hasSelection())
        doubleClickWord_ = selection_;
    else
        doubleClickWord_.reset();
}

void PaneController::selectTowards(qsizetype position, qreal x, bool selecting)
{
    if (tripleClickLine_)
        extendByLines(position);
    else if (doubleClickWord_)
        extendByWords(position, x);
    else if (selecting)
        setSelection({selection_.anchor, position});
}

// Dragged from a double-clicked word: the word stays selected, and the other
// end goes to the start or the end of the word under the pointer, whichever
// is nearer; between words, the selection stays as it is.
void PaneController::extendByWords(qsizetype position, qreal x)
{
    const Selection word = *doubleClickWord_;
    const qsizetype wordFrom = word.start();
    const qsizetype wordTo = word.end();
    if (position >= wordFrom && position <= wordTo) {
        setSelection(word);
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
    const qreal startX = view_.xOnScreen(*start);
    const qreal endX = view_.xOnScreen(*end);
    if (x < startX || x > endX)
        return;
    const qsizetype anchorAt = position < word.position ? wordTo : wordFrom;
    setSelection({anchorAt, x - startX < endX - x ? *start : *end});
    publishSelection();
}

// Dragged from a triple-clicked paragraph: whole paragraphs.
void PaneController::extendByLines(qsizetype position)
{
    const Selection line = *tripleClickLine_;
    const qsizetype lineFrom = line.start();
    const qsizetype lineTo = line.end();
    if (position >= lineFrom && position <= lineTo) {
        setSelection(line);
        return;
    }
    const qsizetype row = buffer_.rowAt(position);
    if (position < line.position)
        setSelection({lineTo, navigation_.paragraphStartOfRow(row)});
    else
        setSelection({lineFrom, navigation_.paragraphNextOfRow(row)});
    publishSelection();
}

// --- Marks ---------------------------------------------------------------------------

bool PaneController::setMarks(QList<Mark> marks, const QTextCharFormat& format)
{
    if (marks == marks_ && format == markFormat_)
        return false;
    marks_ = std::move(marks);
    markFormat_ = format;
    listener_.onRepaint();
    return true;
}

// --- Composing with an input method ---------------------------------------------------

void PaneController::inputMethod(const QInputMethodEvent& event)
{
    if (readOnly_)
        return;
    const bool input =
        !event.commitString().isEmpty() || event.preeditString() != preedit_ || event.replacementLength() > 0;
    if (!input && event.attributes().isEmpty())
        return;
    inputMethodEditing_ = true;
    try {
        if (input || event.replacementLength() != 0)
            commitInput(event, input);
        // The input method moves the caret or selects, counting from the start of its paragraph.
        for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
            if (attribute.type != QInputMethodEvent::Selection)
                continue;
            const auto inText = [this](qsizetype p) { return p >= 0 && p <= buffer_.size(); };
            Selection moved = selection_;
            const qsizetype anchor = inputMethodStart() + attribute.start;
            if (inText(anchor))
                moved = {anchor, anchor};
            if (inText(anchor + attribute.length))
                moved.position = anchor + attribute.length;
            setSelection(moved);
        }
    } catch (...) {
        inputMethodEditing_ = false;
        throw;
    }
    inputMethodEditing_ = false;
    preedit_ = event.preeditString();
    preeditCursor_ = int(preedit_.size());
    preeditCaretHidden_ = false;
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.start;
            preeditCaretHidden_ = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid())
                formats << QTextLayout::FormatRange{attribute.start, attribute.length, format};
        }
    }
    layouts_.setPreedit(selection_.position, preedit_, formats);
    view_.keepTopInside();
    listener_.onRepaint();
    ensureCaretVisible();
}

// With new input the selection goes, then [caret + start, + length) of what
// is left becomes the commit, as a text edit does it (an end outside the
// text stays where it was). Both are one replacement of the stretch they
// touch: taken away on its own first, the selection could leave the caret
// inside a CR LF pair. A composition begun over a selection takes only the
// selection away, a step of its own.
void PaneController::commitInput(const QInputMethodEvent& event, bool takeSelection)
{
    const qsizetype start = takeSelection ? selectionStart() : selection_.position;
    const qsizetype selected = takeSelection ? selectionEnd() - start : 0;
    const QString& commit = event.commitString();
    if (commit.isEmpty() && event.replacementLength() == 0) {
        if (selected > 0)
            edit(start, selected, QString(), PaneEdit::Kind::Other);
        return;
    }
    // Where the replacement stands once the selection is gone.
    const qsizetype left = buffer_.size() - selected;
    const auto inText = [left](qsizetype p) { return p >= 0 && p <= left; };
    qsizetype first = start + event.replacementStart();
    if (!inText(first))
        first = start;
    qsizetype second = first + event.replacementLength();
    if (!inText(second))
        second = first;
    const qsizetype from = std::min(first, second);
    const qsizetype to = std::max(first, second);
    const qsizetype low = std::min(start, from);
    const qsizetype high = to > start ? to + selected : start + selected;
    QString replaced = buffer_.mid(low, high - low);
    replaced.remove(start - low, selected);
    replaced.replace(from - low, to - from, commit);
    // The caret stays before the replacement, moves with it after it, and
    // goes after the commit from inside it.
    const qsizetype caret = start < from  ? start
                            : start >= to ? start - (to - from) + commit.size()
                                          : from + commit.size();
    edit(low, high - low, replaced, PaneEdit::Kind::Commit, Selection{caret, caret});
}

void PaneController::dropComposition()
{
    preedit_.clear();
    preeditCursor_ = 0;
    preeditCaretHidden_ = false;
    layouts_.setPreedit(selection_.position, QString(), {});
    view_.keepTopInside();
    listener_.onRepaint();
}

int PaneController::compositionOffsetAt(const QPoint& point) const
{
    return composing() ? view_.compositionOffsetAt(point, selection_.position, int(preedit_.size())) : -1;
}

} // namespace orvanel::platform::pane
