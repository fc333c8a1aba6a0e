/*
 * Routes Qt's events for the list pane to its PaneController and turns what the controller reports
 * back, through the Listener callbacks, into signals, repaints, input method updates and
 * accessibility events. Three timers share timerEvent: blink_ toggles the caret, autoScroll_
 * scrolls while a selection or a drag is held near or beyond the edge, and tripleClick_ marks the
 * time after a double click in which a press counts as a triple click. The flags mayDrag_,
 * selecting_ and pressedInComposition_ carry a press through to its moves and its release. The
 * vertical scroll bar is set only inside showScrollRange and showScrollPlace, with
 * movingScrollBar_ raised, so that scrollContentsBy can tell the pane's own settings from the
 * user's.
 */
#include "platform/pane/ListPane.h"

#include "platform/pane/ListPaneAccessible.h"
#include "platform/pane/PaneKeys.h"
#include "platform/pane/PaneMime.h"
#include "platform/pane/PanePainter.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace orvanel::platform {

using pane::PaneController;
using pane::Selection;

ListPane::ListPane(QWidget* parent)
    : QAbstractScrollArea(parent)
{
    // Installs the pane's accessibility support before any accessibility event below can be sent
    // for this widget.
    ListPaneAccessible::install();
    setFocusPolicy(Qt::StrongFocus);
    // Needed for inputMethodEvent and inputMethodQuery to reach the widget; setReadOnly turns it
    // off again.
    setAttribute(Qt::WA_InputMethodEnabled);
    setInputMethodHints(Qt::ImhMultiLine);
    setAcceptDrops(true);
    // A scroll area's drops arrive at the viewport, so both the widget and its viewport must
    // accept them.
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // Rows wrap to the viewport width set in relayout, so there is never anything to scroll
    // sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The controller needs the font and the paint device before the first relayout, which lays out
    // rows with them.
    controller_.setFont(font());
    controller_.setPaintDevice(viewport());
    // The controller reads the viewport height through the first callback and pushes its scroll
    // place and scroll range back through the other two.
    controller_.setViewport([this] { return viewport()->height(); }, [this] { showScrollPlace(); },
                            [this] { showScrollRange(); });
    // The scroll bar's arrows step a line, and a click beside its handle
    // turns a page as the page keys do, as in a QPlainTextEdit: the bar
    // counts a row that wraps as one step.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: controller_.scrollByLines(1); break;
        case QAbstractSlider::SliderSingleStepSub: controller_.scrollByLines(-1); break;
        case QAbstractSlider::SliderPageStepAdd: controller_.turnPage(true); break;
        case QAbstractSlider::SliderPageStepSub: controller_.turnPage(false); break;
        default: break;
        }
    });
    // Lets eventFilter take the wheel events that reach the scroll bar itself.
    verticalScrollBar()->installEventFilter(this);
    relayout();
}

ListPane::~ListPane() = default;

// --- The text -------------------------------------------------------------------

void ListPane::setText(QString text)
{
    // The old text is read only while assistive technology listens; otherwise announceText returns
    // at once and never uses it.
    const QString old = QAccessible::isActive() ? this->text() : QString();
    controller_.setText(std::move(text));
    // The whole old text is announced as replaced from position 0 by the whole new one.
    announceText(0, old, this->text());
}

void ListPane::clear() { setText(QString()); }

void ListPane::setReadOnly(bool readOnly)
{
    controller_.setReadOnly(readOnly);
    // With the attribute off, the platform input method stops sending composition to a pane that
    // cannot be edited.
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    viewport()->update();
}

void ListPane::replaceText(qsizetype from, qsizetype length, const QString& text)
{
    controller_.replaceText(from, length, text);
}

// --- What the controller tells -----------------------------------------------------------

void ListPane::onTextReplaced(qsizetype from, const QString& removed, const QString& inserted)
{
    // Every replacement the controller makes is reported here, so undo, paste and drops are
    // announced the same way as typing.
    announceText(from, removed, inserted);
}

void ListPane::onSelectionChanged(const Selection& old, const Selection& now)
{
    // The blink, repaint and input method update happen even when the selection is unchanged, so
    // the caret shows at once after any command.
    restartBlinking();
    viewport()->update();
    if (QGuiApplication::inputMethod() && hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition | Qt::ImAnchorPosition
                                               | Qt::ImSurroundingText | Qt::ImCurrentSelection);
    // Signals are sent only for a real change. For example, old {3,3} to now {3,7} keeps the
    // position, so cursorPositionChanged is not sent; the selection goes from empty to non-empty,
    // so both selectionChanged and copyAvailable(true) are sent.
    if (old == now)
        return;
    if (old.position != now.position)
        emit cursorPositionChanged();
    const bool hadSelection = old.anchor != old.position;
    if (hadSelection || hasSelection())
        emit selectionChanged();
    // copyAvailable is sent only when the selection turns from empty to non-empty or back.
    if (hadSelection != hasSelection())
        emit copyAvailable(hasSelection());
    if (QAccessible::isActive()) {
        QAccessibleTextCursorEvent moved(this, int(now.position));
        QAccessible::updateAccessibility(&moved);
        if (hadSelection || hasSelection()) {
            QAccessibleTextSelectionEvent selected(this, int(selectionStart()), int(selectionEnd()));
            selected.setCursorPosition(int(now.position));
            QAccessible::updateAccessibility(&selected);
        }
    }
}

void ListPane::onCompositionAbandoned()
{
    // The composition was dropped by the controller, so the input method is told to forget its own
    // preedit as well.
    if (QGuiApplication::inputMethod())
        QGuiApplication::inputMethod()->reset();
}

void ListPane::onRepaint() { viewport()->update(); }

void ListPane::announceText(qsizetype from, const QString& removed, const QString& inserted)
{
    // Nothing is sent when nobody listens or when nothing changed.
    if (!QAccessible::isActive() || (removed.isEmpty() && inserted.isEmpty()))
        return;
    // The event type follows what the change holds: only inserted text, only removed text, or
    // both.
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

// --- Keys --------------------------------------------------------------------------------

bool ListPane::event(QEvent* event)
{
    // When takesBeforeShortcuts claims the key, accepting the override makes Qt deliver it to
    // keyPressEvent instead of firing a window shortcut.
    if (event->type() == QEvent::ShortcutOverride
        && pane::takesBeforeShortcuts(*static_cast<QKeyEvent*>(event), isReadOnly())) {
        event->accept();
        return true;
    }
    return QAbstractScrollArea::event(event);
}

void ListPane::keyPressEvent(QKeyEvent* event)
{
    // Not the pane's: the view does not scroll (Ctrl+Up, Ctrl+Down), and the
    // key goes on to the window.
    if (!pane::runKey(controller_, *event)) {
        event->ignore();
        return;
    }
    // Selected with keys as with the mouse: the primary selection too.
    controller_.publishSelection();
    event->accept();
}

// --- Mouse, wheel and focus -----------------------------------------------------------------

void ListPane::mousePressEvent(QMouseEvent* event)
{
    // Only a policy that includes ClickFocus lets a click take the focus.
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    // Kept for every button, because autoScrollStep extends the selection towards the last point
    // the mouse was seen at.
    lastMouse_ = point;
    if (event->button() != Qt::LeftButton)
        return;
    // A click in the composition is the input method's (it may move its own
    // caret); anywhere else it ends the composition: what the input method
    // commits goes in, and what it does not is dropped.
    if (controller_.composing()) {
        // A non-negative offset means the press fell inside the composition; the release then
        // hands that offset to the input method.
        if (controller_.compositionOffsetAt(point) >= 0) {
            pressedInComposition_ = true;
            return;
        }
        if (QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->commit();
        // If the input method committed nothing, the pane is still composing, and the uncommitted
        // text is dropped.
        if (controller_.composing())
            controller_.dropComposition();
    }
    mayDrag_ = false;
    // A third click soon after a double click and near it takes the caret's whole line.
    if (tripleClick_.isActive() && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        controller_.tripleClick();
        tripleClick_.stop();
        selecting_ = true;
        // A read-only pane does not scroll to the caret on a click.
        if (!isReadOnly())
            ensureCursorVisible();
        return;
    }
    const qsizetype at = positionAt(point);
    // Only Shift on its own extends the selection; Shift together with other modifiers falls
    // through to the other branches.
    if (event->modifiers() == Qt::ShiftModifier) {
        controller_.extendTo(at, point.x());
    } else if (hasSelection() && at >= selectionStart() && at <= selectionEnd()) {
        // A press on the selection may start dragging it.
        mayDrag_ = true;
        pressPoint_ = point;
        return;
    } else {
        controller_.clickAt(at);
    }
    selecting_ = true;
    if (!isReadOnly())
        ensureCursorVisible();
}

void ListPane::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    lastMouse_ = point;
    // Moves without the left button held only record the point.
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (mayDrag_) {
        // A drag starts only after the pointer has moved more than the drag distance from the
        // press.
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
    // Extends the selection to the text under the pointer, passing the x coordinate and whether a
    // press is currently selecting.
    controller_.selectTowards(positionAt(point), point.x(), selecting_);
    // Held beyond the edge, the selection goes on with the scrolling view.
    if (viewport()->rect().contains(point))
        autoScroll_.stop();
    else if (!autoScroll_.isActive())
        autoScroll_.start(100, this);
}

void ListPane::mouseReleaseEvent(QMouseEvent* event)
{
    // A release after a press in the composition is passed to the input method as a click at its
    // offset, and nothing else happens.
    if (pressedInComposition_) {
        pressedInComposition_ = false;
        const int offset = controller_.compositionOffsetAt(event->position().toPoint());
        if (offset >= 0 && QGuiApplication::inputMethod())
            QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, offset);
        return;
    }
    // While a drag hovers, the timer belongs to the drag, so only the selection's auto-scroll is
    // stopped here.
    if (autoScroll_.isActive() && !dragHovering_) {
        autoScroll_.stop();
        ensureCursorVisible();
    }
    // The middle button pastes the primary selection where it is let go.
    if (event->button() == Qt::MiddleButton) {
        controller_.pasteSelectionClipboard(positionAt(event->position().toPoint()));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // mayDrag_ is still set only if the pointer never moved far enough to start a drag.
    if (mayDrag_) {
        // Pressed on the selection and let go without dragging: the caret goes there.
        mayDrag_ = false;
        const qsizetype at = positionAt(event->position().toPoint());
        setSelection(at, at);
    }
    // The primary selection is published once, when the mouse selection ends, and not on every
    // move.
    if (selecting_) {
        selecting_ = false;
        controller_.publishSelection();
    }
}

void ListPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click cancels a drag that might have started from the first press.
    mayDrag_ = false;
    const QPoint point = event->position().toPoint();
    controller_.doubleClickAt(positionAt(point));
    tripleClickPoint_ = point;
    // timerEvent stops this timer when the interval ends, which closes the window for a triple
    // click.
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    controller_.publishSelection();
}

void ListPane::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // Control zooms a read-only pane, a point a notch, as a read-only QPlainTextEdit.
    if (isReadOnly() && (event->modifiers() & Qt::ControlModifier)) {
        QFont zoomed = font();
        // One notch of the wheel is 120 in angleDelta, so a 10-point font becomes 11 points after
        // a notch up, or 10.5 after a half notch.
        const float size = float(zoomed.pointSizeF()) + angle.y() / 120.f;
        // A zero vertical turn, or a size that would reach zero or less, leaves the font as it is;
        // the event is still accepted.
        if (angle.y() != 0 && size > 0) {
            zoomed.setPointSizeF(size);
            // setFont raises a FontChange, which changeEvent passes on to the controller before
            // laying the rows out again.
            setFont(zoomed);
        }
        event->accept();
        return;
    }
    // Sideways: the horizontal scroll bar's, which has nothing to scroll.
    if (std::abs(angle.x()) > std::abs(angle.y())) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    scrollByWheel(*event, angle.y());
    // Tells the input method that the caret's rectangle may have moved with the view.
    updateMicroFocus();
}

// Control or Shift turns pages, as on a scroll bar.
void ListPane::scrollByWheel(QWheelEvent& event, int angle)
{
    const bool pages = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    // The controller's answer decides whether the event is accepted or left for the parent to
    // scroll.
    event.setAccepted(controller_.scrollByWheel(angle, pages, QApplication::wheelScrollLines()));
}

// The wheel over the scroll bar scrolls as over the text (the bar counts a
// row that wraps as one step), a sideways turn too, as on Qt's scroll bar.
bool ListPane::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
        auto& wheel = *static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel.angleDelta();
        // The larger of the two axes is used, so a sideways turn over the bar scrolls too.
        // Returning true keeps the bar's own wheel handling from ever running.
        scrollByWheel(wheel, std::abs(angle.x()) > std::abs(angle.y()) ? angle.x() : angle.y());
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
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
    // Each restart shows the caret at once, so it is visible right after a move.
    caretShown_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The caret toggles every half flash time; for example, 1000 ms gives a toggle every 500 ms. A
    // flash time of zero, or no focus, stops the blinking.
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
        // Any timer that is not one of the pane's three belongs to the base class.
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
        // A hovering drag scrolls once it comes within min(a third of the size, 20) pixels of an
        // edge, so the visible rect is shrunk by that margin on each side.
        const int marginX = std::min(visible.width() / 3, 20);
        const int marginY = std::min(visible.height() / 3, 20);
        visible.adjust(marginX, marginY, -marginX, -marginY);
    } else {
        point = lastMouse_;
        // Each tick of a mouse selection first extends the selection to the last point seen,
        // whether or not the view then scrolls.
        controller_.selectTowards(positionAt(point), point.x(), selecting_);
    }
    // The result is how far the point lies beyond the nearer edge, and it is negative inside. With
    // top 0, bottom 299 and height 300: y 350 gives max(350,-51)-300 = 50, y -20 gives 19, and y
    // 150 gives -150.
    const int deltaY = std::max(point.y() - visible.top(), visible.bottom() - point.y()) - visible.height();
    const int deltaX = std::max(point.x() - visible.left(), visible.right() - point.x()) - visible.width();
    int delta = std::max(deltaX, deltaY);
    // Inside the area the timer keeps running at its last interval, and nothing scrolls.
    if (delta < 0)
        return;
    delta = std::max(delta, 7);
    // The interval shrinks with the square of the distance, and a distance of at least 7 caps it
    // at 100 ms. For example, 10 px gives 49 ms and 35 px gives 4 ms.
    autoScroll_.start(4900 / (delta * delta), this);
    // The view only scrolls vertically; a horizontal distance can only speed up the ticks.
    if (deltaY > 0)
        controller_.scrollByLines(point.y() < visible.center().y() ? -1 : 1);
    if (dragHovering_) {
        // The text under a still pointer changes as the view scrolls, so the drop caret is moved
        // to follow it.
        dropCaret_ = positionAt(point);
        viewport()->update();
    }
}

void ListPane::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes every row's layout, while the other changes only need a repaint.
        controller_.setFont(font());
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
        // Each action gets its standard shortcut and is enabled from the pane's state at the time
        // the menu is built.
        QAction* action = menu->addAction(text, this, step);
        action->setShortcut(QKeySequence(key));
        action->setEnabled(enabled);
        return action;
    };
    const bool editable = !isReadOnly();
    if (editable) {
        add(tr("&Undo"), QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
        add(tr("&Redo"), QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
        menu->addSeparator();
        add(tr("Cu&t"), QKeySequence::Cut, hasSelection(), [this] { cut(); });
    }
    add(tr("&Copy"), QKeySequence::Copy, hasSelection(), [this] { copy(); });
    if (editable) {
        const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
        // Paste is enabled only if the controller can insert what the clipboard holds now.
        add(tr("&Paste"), QKeySequence::Paste, controller_.canInsertFromMimeData(clipboard), [this] { paste(); });
        QAction* remove = menu->addAction(tr("Delete"), this, [this] { deleteSelection(); });
        remove->setEnabled(hasSelection());
    }
    menu->addSeparator();
    // Select All is enabled only when the text is not empty.
    add(tr("Select All"), QKeySequence::SelectAll, length() > 0, [this] { selectAll(); });
    return menu;
}

void ListPane::contextMenuEvent(QContextMenuEvent* event)
{
    // exec blocks until the menu closes, and the unique_ptr then deletes the menu.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->exec(event->globalPos());
}

void ListPane::inputMethodEvent(QInputMethodEvent* event)
{
    // Ignored because a read-only pane takes no composition.
    if (isReadOnly()) {
        event->ignore();
        return;
    }
    controller_.inputMethod(*event);
    event->accept();
}

std::pair<qsizetype, qsizetype> ListPane::paragraphAt(qsizetype position) const
{
    const pane::PaneBuffer& buffer = controller_.buffer();
    const pane::PaneLayouts& layouts = controller_.layouts();
    // The paragraph is found from the row holding the position, widened to the first and last rows
    // of its paragraph, so rows split by a line separator count as one paragraph.
    const qsizetype row = buffer.rowAt(position);
    return {buffer.rowStart(layouts.firstRowOfParagraph(row)), buffer.rowEnd(layouts.lastRowOfParagraph(row))};
}

// As a text edit answers: the text around the caret is its paragraph (the
// text document's block), however long, and the positions are in it.
QVariant ListPane::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // What a text edit gives before and after the caret: at least this much,
    // in whole paragraphs, each put after the one before with a line feed.
    constexpr qsizetype kAround = 1024;
    const qsizetype caret = cursorPosition();
    auto paragraph = [this, caret] { return paragraphAt(caret); };
    switch (query) {
    case Qt::ImEnabled: return !isReadOnly();
    case Qt::ImReadOnly: return isReadOnly();
    // The input method reads widget coordinates, and the caret's rectangle is in the viewport's,
    // so it is shifted by the viewport's offset.
    case Qt::ImCursorRectangle: return cursorRect().translated(viewport()->pos());
    case Qt::ImFont: return font();
    // Positions are relative to the paragraph's start; for example, a caret at 45 in a paragraph
    // starting at 40 gives 5.
    case Qt::ImCursorPosition: return int(caret - paragraph().first);
    case Qt::ImAbsolutePosition: return int(caret);
    case Qt::ImSurroundingText: {
        const auto [start, end] = paragraph();
        return textMid(start, end - start);
    }
    case Qt::ImTextBeforeCursor: {
        qsizetype start = paragraph().first;
        QString before = textMid(start, caret - start);
        // Whole earlier paragraphs are prepended, each followed by a line feed, until at least
        // kAround units are gathered or the text's start is reached. Each one counts its own
        // length plus one for the line feed.
        for (qsizetype length = before.size(); length < kAround && start > 0;) {
            // start - 1 lies in the line end of the paragraph before, which selects that
            // paragraph.
            const auto [previous, end] = paragraphAt(start - 1);
            before.prepend(textMid(previous, end - previous) + QLatin1Char('\n'));
            length += end - previous + 1;
            start = previous;
        }
        return before;
    }
    case Qt::ImTextAfterCursor: {
        qsizetype end = paragraph().second;
        QString after = textMid(caret, end - caret);
        // Whole following paragraphs are appended in the same way until kAround units are gathered
        // or the text's end is reached; the next one starts at the row after the row that holds
        // the current end.
        while (after.size() < kAround && end < length()) {
            const auto [next, nextEnd] = paragraphAt(controller_.buffer().rowNext(controller_.buffer().rowAt(end)));
            after += QLatin1Char('\n') + textMid(next, nextEnd - next);
            end = nextEnd;
        }
        return after;
    }
    case Qt::ImCurrentSelection: return selectedText();
    case Qt::ImAnchorPosition: return int(anchor() - paragraph().first);
    case Qt::ImHints: return int(inputMethodHints());
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

QMimeData* ListPane::dragData() const
{
    QMimeData* data = controller_.createMimeDataFromSelection();
    // The mark is what lets isOwnDrag recognise a drop of this data back here.
    pane::markDraggedFrom(*data, this);
    return data;
}

bool ListPane::isOwnDrag(const QDropEvent& event) const
{
    // Either the drag's source or the mark on its data identifies the drag as this pane's own.
    return event.source() == this || pane::isDraggedFrom(event.mimeData(), this);
}

void ListPane::startDrag()
{
    // The start and the text are taken before exec, whose event loop may deliver a drop that edits
    // the text.
    const qsizetype from = selectionStart();
    const QString dragged = selectedText();
    auto* drag = new QDrag(this);
    drag->setMimeData(dragData());
    // Cleared before exec so that only a drop during this drag can set it.
    movedWithin_ = false;
    const bool readOnly = isReadOnly();
    // A read-only pane offers only a copy, so its text is never moved away.
    const Qt::DropActions actions = readOnly ? Qt::CopyAction : Qt::CopyAction | Qt::MoveAction;
    const Qt::DropAction done = drag->exec(actions, readOnly ? Qt::CopyAction : Qt::MoveAction);
    // A move to another place takes the text away here, unless the pane
    // itself took the drop (and moved the text already, or copied it).
    if (done == Qt::MoveAction && !movedWithin_ && drag->target() != viewport())
        controller_.removeDragged(from, dragged);
}

void ListPane::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags the pane cannot take are ignored so that no drop is offered.
    if (isReadOnly() || !controller_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    dragHovering_ = true;
    event->acceptProposedAction();
}

void ListPane::dragMoveEvent(QDragMoveEvent* event)
{
    if (isReadOnly() || !controller_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    dragPoint_ = event->position().toPoint();
    // The drag's auto-scroll starts at 100 ms; autoScrollStep then adjusts the interval near the
    // edges.
    if (!autoScroll_.isActive())
        autoScroll_.start(100, this);
    // The painter draws the drop caret at this position while the drag hovers.
    dropCaret_ = positionAt(dragPoint_);
    viewport()->update();
    event->acceptProposedAction();
}

void ListPane::dragLeaveEvent(QDragLeaveEvent*)
{
    dragHovering_ = false;
    autoScroll_.stop();
    // -1 means no drop caret is drawn.
    dropCaret_ = -1;
    viewport()->update();
}

void ListPane::dropEvent(QDropEvent* event)
{
    dragHovering_ = false;
    autoScroll_.stop();
    dropCaret_ = -1;
    viewport()->update();
    if (isReadOnly() || !controller_.canInsertFromMimeData(event->mimeData())) {
        event->ignore();
        return;
    }
    // Only the pane's own drag with a move action asks the controller to move the text within the
    // pane.
    const bool ownMove = isOwnDrag(*event) && event->dropAction() == Qt::MoveAction;
    switch (controller_.drop(positionAt(event->position().toPoint()), event->mimeData()->text(), ownMove)) {
    // A refused drop is ignored, so the drag's source sees no move.
    case PaneController::Dropped::Refused: event->ignore(); return;
    // Recorded so that startDrag does not remove the text that the controller already moved.
    case PaneController::Dropped::Moved: movedWithin_ = true; break;
    case PaneController::Dropped::Inserted: break;
    }
    event->acceptProposedAction();
}

// --- The view ----------------------------------------------------------------------------

void ListPane::relayout()
{
    // The controller wraps rows to this width and lays them out again.
    controller_.setViewportWidth(viewport()->width());
    viewport()->update();
}

void ListPane::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The scroll bar shows the view's range and place; the scroll area shows the
// bar only when it is needed.
void ListPane::showScrollRange()
{
    const pane::PaneView& view = controller_.view();
    QScrollBar* bar = verticalScrollBar();
    // The previous flag is saved and restored, not cleared, so a nested call does not end an outer
    // call's guard.
    const bool moving = movingScrollBar_;
    movingScrollBar_ = true;
    // Setting the range or value can call scrollContentsBy, which the raised flag keeps from
    // scrolling the controller back.
    bar->setRange(0, view.scrollMaximum());
    bar->setSingleStep(1);
    // The bar counts wrapped rows as single steps, so a page is the view's pageLines.
    bar->setPageStep(view.pageLines());
    bar->setValue(view.scrollValue(view.top()));
    movingScrollBar_ = moving;
}

void ListPane::showScrollPlace()
{
    const bool moving = movingScrollBar_;
    movingScrollBar_ = true;
    verticalScrollBar()->setValue(controller_.view().scrollValue(controller_.view().top()));
    movingScrollBar_ = moving;
    viewport()->update();
}

void ListPane::scrollContentsBy(int, int)
{
    // Moved by the user, the view shows the place the scroll bar counts to.
    // Moved by the pane itself, it already shows the pane's place.
    if (!movingScrollBar_)
        controller_.scrollToValue(verticalScrollBar()->value());
    viewport()->update();
}

int ListPane::caretWidth() const
{
    // At least one pixel, so the caret stays visible when the style reports zero.
    return std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
}

QRect ListPane::cursorRect() const
{
    // While composing, the caret is placed at the preedit's cursor offset inside the composition.
    return controller_.view().caretRect(cursorPosition(), controller_.composing() ? controller_.preeditCursor() : 0,
                                        caretWidth());
}

void ListPane::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    // The look is built afresh on each paint from the controller's current state and the widget's
    // focus, blink and drop state.
    pane::PaneLook look;
    look.selection = controller_.selection();
    look.preedit = controller_.preedit();
    look.preeditCursor = controller_.preeditCursor();
    // The caret is drawn only with focus, during the shown half of the blink, in an editable pane,
    // and not while the input method hides the caret of its composition.
    look.caretShown =
        hasFocus() && caretShown_ && !isReadOnly() && !(controller_.composing() && controller_.preeditCaretHidden());
    look.caretWidth = caretWidth();
    look.dropCaret = dropCaret_;
    look.marks = &controller_.marks();
    look.markFormat = controller_.markFormat();
    look.palette = palette();
    look.font = font();
    pane::paintPane(painter, event->rect(), controller_.buffer(), controller_.layouts(), controller_.view(), look);
}

} // namespace orvanel::platform
