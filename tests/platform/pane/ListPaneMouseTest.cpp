// The list pane under the mouse as a Qt plain text edit is: double and
// triple clicks, dragging from them by words and by lines, scrolling at the
// edges, the X11 primary selection, and moving text by dragging it within
// the pane. Each case is played on the pane and on a QPlainTextEdit of the
// same size and font.
#include "SideBySide.h"
#include "platform/pane/ListPane.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using orvanel::platform::ListPane;

namespace {

// What each comparison looks at: the text, the caret and the anchor. The defaulted equality
// compares all three fields, so one EXPECT_EQ of two States fails when any of them differs.
struct State {
    QString text;
    qsizetype position = 0;
    qsizetype anchor = 0;
    friend bool operator==(const State&, const State&) = default;
};

// googletest finds this PrintTo by argument-dependent lookup and uses it to print a State in
// failure messages, instead of a dump of its bytes.
void PrintTo(const State& state, std::ostream* out)
{
    *out << "position " << state.position << ", anchor " << state.anchor << ", text \"" << state.text.toStdString()
         << "\"";
}

// A pane and a plain text edit side by side, fed the same events.
struct Both : orvanel::testing::SideBySide {
    // Forwards the text and the size to SideBySide; cases that need a view small enough to scroll
    // pass their own size.
    explicit Both(const QString& text, QSize size = QSize(400, 300))
        : SideBySide(text, size)
    {
    }

    State paneState() const { return {pane.text(), pane.cursorPosition(), pane.anchor()}; }
    // The reference's text cursor is read once, so the position and the anchor come from the same
    // moment as the text.
    State referenceState() const
    {
        const QTextCursor cursor = reference.textCursor();
        return {reference.toPlainText(), cursor.position(), cursor.anchor()};
    }

    // A point over the given position in both: just after the caret place
    // before it, on its line.
    QPoint at(int position)
    {
        // The caret rectangle is in viewport coordinates, the same ones the mouse events below are
        // sent in. If the pane maps the point to another position, its layout differs from the
        // reference's, and every state compared after that would be comparing different places.
        QTextCursor cursor(reference.document());
        cursor.setPosition(position);
        const QRect caret = reference.cursorRect(cursor);
        const QPoint point(caret.left() + 1, caret.center().y());
        EXPECT_EQ(pane.positionAt(point), position) << "the pane lays the text out as the reference does";
        return point;
    }

    void mouse(QEvent::Type type, const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The same event goes to the pane's viewport first, then to the reference's. The global
        // point is mapped separately for each, because the two viewports sit at different places
        // on the screen.
        for (QAbstractScrollArea* area :
             {static_cast<QAbstractScrollArea*>(&pane), static_cast<QAbstractScrollArea*>(&reference)}) {
            // A move changes no button but reports the left one as held, so it counts as a drag. A
            // release changes the left button and leaves none held. A press or a double click
            // changes the left button and holds it.
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, point, area->viewport()->mapToGlobal(point), button, held, modifiers);
            QApplication::sendEvent(area->viewport(), &event);
        }
    }
    void click(const QPoint& point, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, point, modifiers);
        mouse(QEvent::MouseButtonRelease, point, modifiers);
    }
    // As a window system delivers it: a press, and the second press a double click too.
    void doubleClick(const QPoint& point)
    {
        // There is no final release: the button stays down, so callers can drag by words straight
        // away, or send a release and a press of their own to make a third click.
        click(point);
        mouse(QEvent::MouseButtonPress, point);
        mouse(QEvent::MouseButtonDblClick, point);
    }
    // Sends a press without a release. The text is empty unless given, so the key types nothing.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        for (QWidget* target : {static_cast<QWidget*>(&pane), static_cast<QWidget*>(&reference)}) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
            QApplication::sendEvent(target, &event);
        }
    }
    void key(QKeySequence::StandardKey standard)
    {
        // Resolves the standard key through the platform's first binding, so one case runs under
        // whatever keys the platform binds.
        const QKeyCombination combination = QKeySequence::keyBindings(standard).value(0)[0];
        key(combination.key(), combination.keyboardModifiers());
    }
};

// Runs the event loop until the condition holds, or for at most ten seconds.
bool waitFor(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before any events are processed, so one that already holds returns
    // at once. Each round lets the event loop run for up to 20 ms, which gives timers such as edge
    // scrolling a chance to fire.
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// Unlike Both::key, this sends a release after the press, and to one widget only.
void keyClick(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// The text ends in a line break and has an empty fourth line, so clicks and drags can reach an
// empty line and the text's empty end.
const QString kLines = QStringLiteral("alpha beta gamma\ndelta epsilon zeta\neta theta\n\niota\n");

// --- Double and triple clicks ---------------------------------------------------------

TEST(ListPaneMouse, aClickAfterADoubleClickIsATripleClickOnlyNearIt)
{
    // A double click at one position, an optional action between, then a single click at another
    // position that may or may not count as the third click.
    struct Case {
        const char* what;
        int doubleClickAt;
        std::function<void(Both&)> between;
        int clickAt;
    };
    // In kLines, 8 is inside "beta", 40 inside "theta" on the third line, and 1 and 14 are in
    // "alpha" and "gamma", far apart on the first line.
    const std::vector<Case> cases = {
        {"on the same place", 8, {}, 8},
        {"on another line", 8, {}, 40},
        {"far along the same line", 1, {}, 14},
        {"after a key that moves the caret", 8, [](Both& both) { both.key(Qt::Key_Right); }, 8},
        {"after a key that moves to another line", 8, [](Both& both) { both.key(Qt::Key_Down); }, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Both both(kLines);
        both.doubleClick(both.at(c.doubleClickAt));
        // The release ends the double click, so the next press is a fresh click whose meaning
        // depends only on where and when it comes.
        both.mouse(QEvent::MouseButtonRelease, both.at(c.doubleClickAt));
        if (c.between)
            c.between(both);
        both.click(both.at(c.clickAt));
        EXPECT_EQ(both.paneState(), both.referenceState());
        // The next key types over what the click selected, or at its caret.
        both.key(Qt::Key_Z, Qt::NoModifier, QStringLiteral("Z"));
        EXPECT_EQ(both.paneState(), both.referenceState());
    }
}

TEST(ListPaneMouse, aPressOnTheDoubleClickedWordAwayFromTheClickKeepsItForDragging)
{
    // The word runs from 0 to 26, so 20 lies on the double-clicked word but well away from the
    // point that was clicked.
    Both both(QStringLiteral("abcdefghijklmnopqrstuvwxyz and more\n"));
    both.doubleClick(both.at(2));
    both.mouse(QEvent::MouseButtonRelease, both.at(2));
    both.mouse(QEvent::MouseButtonPress, both.at(20));
    // The press lands on the selection, so it must keep the selection in case a drag follows,
    // rather than put the caret at 20.
    EXPECT_EQ(both.pane.selectedText(), QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(both.paneState(), both.referenceState());
    both.mouse(QEvent::MouseButtonRelease, both.at(20));
    EXPECT_EQ(both.paneState(), both.referenceState());
}

TEST(ListPaneMouse, draggingFromADoubleClickGoesByWordsAndFromATripleClickByLines)
{
    // Positions in kLines: "alpha beta gamma\n" 0..16, "delta epsilon zeta\n" 17..35,
    // "eta theta\n" 36..45, "\n" 46, "iota\n" 47..51.
    const std::vector<int> targets = {14, 2, 9, 5, 25, 38, 47, 7, 0};
    for (bool triple : {false, true}) {
        SCOPED_TRACE(triple ? "triple click" : "double click");
        Both both(kLines);
        const int start = 20; // in "delta"
        both.doubleClick(both.at(start));
        // The release and a second press at the same place make the third click. The button stays
        // held, so the moves below drag by lines.
        if (triple) {
            both.mouse(QEvent::MouseButtonRelease, both.at(start));
            both.mouse(QEvent::MouseButtonPress, both.at(start));
        }
        // The targets go back and forth across lines, end on an empty line's neighbour and on
        // position 0, and each move is compared on its own.
        for (int target : targets) {
            SCOPED_TRACE(target);
            both.mouse(QEvent::MouseMove, both.at(target));
            EXPECT_EQ(both.paneState(), both.referenceState());
        }
        both.mouse(QEvent::MouseButtonRelease, both.at(targets.back()));
        // Shift and a click go on from the word or the line as well.
        both.click(both.at(40), Qt::ShiftModifier);
        EXPECT_EQ(both.paneState(), both.referenceState());
    }
}

TEST(ListPaneMouse, aDoubleClickSelectsWhatATextCursorTakesForTheWordThere)
{
    struct Case {
        QString text;
        int at;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("pear, apple.\n"), 4},  // on the comma
        {QStringLiteral("pear, apple.\n"), 5},  // on the space after it
        {QStringLiteral("pear, apple.\n"), 11}, // on the full stop
        {QStringLiteral("pear, apple.\n"), 12}, // at the line's end
        {QStringLiteral("pear  apple\n"), 5},   // between two spaces
        {QStringLiteral("pear  apple\n"), 4},   // on the first space
        {QStringLiteral("pear apple\n"), 10},   // at the line's end after a word
        {QStringLiteral("x.y,z\n"), 1},         {QStringLiteral("(fig)\n"), 0},
        {QStringLiteral("fig\n\nkiwi"), 4}, // an empty line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.at));
        Both both(c.text);
        both.doubleClick(both.at(c.at));
        both.mouse(QEvent::MouseButtonRelease, both.at(c.at));
        EXPECT_EQ(both.paneState(), both.referenceState());
    }
}

// --- Scrolling at the edges ----------------------------------------------------------------

QString longList()
{
    // 300 short lines, far more than a 200-pixel-high view shows, so there is room to scroll both
    // ways.
    QString list;
    for (int i = 0; i < 300; ++i)
        list += QStringLiteral("entry %1\n").arg(i);
    return list;
}

TEST(ListPaneMouse, selectingBeyondTheBottomEdgeScrollsAndSelectsOn)
{
    Both both(longList(), QSize(300, 200));
    ListPane& pane = both.pane;
    // The end of the visible range before any scrolling: the caret has to pass it well to show
    // that the view scrolled.
    const qsizetype lastShown = pane.visibleRange().second;
    // Only the pane is driven here. The press at position 2 sets the anchor that the drag must
    // keep.
    const QPoint start = both.at(2);
    QMouseEvent press(QEvent::MouseButtonPress, start, pane.viewport()->mapToGlobal(start), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &press);
    const QPoint below(20, pane.viewport()->height() + 40);
    // One move 40 pixels below the viewport, and no other move follows. The caret can therefore
    // only go on advancing through the pane's own timed scrolling while the button is held.
    QMouseEvent move(QEvent::MouseMove, below, pane.viewport()->mapToGlobal(below), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &move);
    EXPECT_TRUE(waitFor([&] { return pane.cursorPosition() > lastShown + 20; }));
    EXPECT_GT(pane.visibleRange().first, 0);
    EXPECT_EQ(pane.anchor(), 2);
    QMouseEvent release(QEvent::MouseButtonRelease, below, pane.viewport()->mapToGlobal(below), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &release);
    // After the release, the caret and the top of the view must stay put for 300 ms of event
    // processing: scrolling ends with the button.
    const qsizetype stopped = pane.cursorPosition();
    const qsizetype top = pane.visibleRange().first;
    QElapsedTimer later;
    later.start();
    // Used only as a delay; the result is ignored because the condition surely becomes true.
    waitFor([&] { return later.elapsed() > 300; });
    EXPECT_EQ(pane.cursorPosition(), stopped);
    EXPECT_EQ(pane.visibleRange().first, top);
}

TEST(ListPaneMouse, aDragHeldNearTheBottomEdgeScrollsToDropBeyond)
{
    Both both(longList(), QSize(300, 200));
    QMimeData data;
    data.setText(QStringLiteral("dropped"));
    // A drop goes to the widget that took the drag's entry: one after the other.
    auto hover = [&](QAbstractScrollArea* area) {
        const QPoint middle = area->viewport()->rect().center();
        const QPoint nearBottom(middle.x(), area->viewport()->height() - 5);
        QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &enter);
        QDragMoveEvent move(nearBottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &move);
        return nearBottom;
    };
    // The reference shows that a QPlainTextEdit scrolls on its own under a held drag, here by at
    // least three lines.
    hover(&both.reference);
    EXPECT_TRUE(waitFor([&] { return both.reference.verticalScrollBar()->value() >= 3; }));
    QDragLeaveEvent leave;
    QApplication::sendEvent(both.reference.viewport(), &leave);

    // Taken before the pane scrolls. A drop landing past this point proves that the point near the
    // bottom now shows later text.
    const qsizetype lastShownAtFirst = both.pane.visibleRange().second;
    const QPoint nearBottom = hover(&both.pane);
    EXPECT_TRUE(waitFor([&] { return both.pane.visibleRange().first > 0; }));
    QDropEvent drop(nearBottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(both.pane.viewport(), &drop);
    EXPECT_GT(both.pane.text().indexOf(QStringLiteral("dropped")), lastShownAtFirst);
}

// --- The primary selection -----------------------------------------------------------------

TEST(ListPaneMouse, selectingWithKeysSetsThePrimarySelection)
{
    // Only platforms with a primary selection, such as X11, can run this.
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no primary selection on this platform";
    Both both(kLines);
    auto primary = [] { return QGuiApplication::clipboard()->text(QClipboard::Selection); };
    // QTextCursor::selectedText writes paragraph breaks as U+2029, so both sides are compared with
    // line feeds.
    auto asShown = [](QString text) { return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')); };
    // Each step builds on the selection the step before it left, ending with the whole text
    // selected.
    const std::vector<std::function<void(QWidget*)>> steps = {
        [](QWidget* w) { keyClick(w, Qt::Key_Right, Qt::ShiftModifier); },
        [](QWidget* w) { keyClick(w, Qt::Key_Down, Qt::ShiftModifier); },
        [](QWidget* w) {
            const QKeyCombination end = QKeySequence::keyBindings(QKeySequence::SelectEndOfLine).value(0)[0];
            keyClick(w, end.key(), end.keyboardModifiers());
        },
        [](QWidget* w) {
            const QKeyCombination all = QKeySequence::keyBindings(QKeySequence::SelectAll).value(0)[0];
            keyClick(w, all.key(), all.keyboardModifiers());
        },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        steps[i](&both.reference);
        const QString expected = asShown(primary());
        EXPECT_EQ(expected, asShown(both.reference.textCursor().selectedText()));
        // The reference has just set the primary selection. Overwriting it means the pane only
        // passes if it sets the same text itself.
        QGuiApplication::clipboard()->setText(QStringLiteral("older"), QClipboard::Selection);
        steps[i](&both.pane);
        EXPECT_EQ(primary(), expected);
    }
    // Typed over, the selection is gone but the primary selection keeps its text.
    keyClick(&both.pane, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_EQ(both.pane.text(), QStringLiteral("z"));
    // kLines has no paragraph separators, so it can be compared without conversion.
    EXPECT_EQ(primary(), kLines);
}

// --- Moving text within the pane -------------------------------------------------------------

// A drag from the pane dropped back into it: its data, at a place of the pane.
void dropOwnDrag(ListPane& pane, qsizetype at, Qt::DropAction action)
{
    const qsizetype anchor = pane.anchor();
    const qsizetype position = pane.cursorPosition();
    // The caret is moved only to learn the point over the drop place. The selection is then
    // restored, because dragData takes the current selection.
    pane.setCursorPosition(at);
    const QPoint point = pane.cursorRect().center();
    pane.setSelection(anchor, position);
    // The unique_ptr deletes the drag data once the drop has been handled.
    const std::unique_ptr<QMimeData> data(pane.dragData());
    QDragEnterEvent enter(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &enter);
    QDragMoveEvent move(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane.viewport(), &move);
    QDropEvent drop(point, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton,
                    action == Qt::CopyAction ? Qt::ControlModifier : Qt::NoModifier);
    // Forces the action, so a copy or a move is chosen by the case rather than by how the
    // modifiers are read.
    drop.setDropAction(action);
    QApplication::sendEvent(pane.viewport(), &drop);
}

TEST(ListPaneMouse, textDraggedWithinThePaneMovesExactlyAsOneStep)
{
    struct Case {
        const char* what;
        QString text;
        // The selection that is dragged runs from `from` to `to`. The case expects the text as
        // `moved` and the caret at `caret`.
        qsizetype from, to; // the selection dragged
        qsizetype at;       // where it is dropped
        Qt::DropAction action;
        QString moved;
        qsizetype caret;
    };
    // Traced for the first case: "apple\r" (5 to 11) comes out, leaving "pear\rfig\r" (9 units).
    // The drop at 15 lands at 15 - 6 = 9, the end, giving "pear\rfig\rapple\r" with the caret at
    // 15. A drop inside or at the end of the dragged selection changes nothing.
    const std::vector<Case> cases = {
        {"a line with carriage returns to the end", QStringLiteral("pear\rapple\rfig\r"), 5, 11, 15, Qt::MoveAction,
         QStringLiteral("pear\rfig\rapple\r"), 15},
        {"a line to the start", QStringLiteral("pear\napple\nfig\n"), 11, 15, 0, Qt::MoveAction,
         QStringLiteral("fig\npear\napple\n"), 4},
        {"a line with CR LF upwards", QStringLiteral("a\r\nb\r\nc"), 3, 6, 0, Qt::MoveAction,
         QStringLiteral("b\r\na\r\nc"), 3},
        {"a word into another line", QStringLiteral("pear apple\nfig\n"), 5, 10, 14, Qt::MoveAction,
         QStringLiteral("pear \nfigapple\n"), 14},
        {"onto itself", QStringLiteral("pear\rapple\rfig\r"), 5, 11, 7, Qt::MoveAction,
         QStringLiteral("pear\rapple\rfig\r"), 11},
        {"onto its own end", QStringLiteral("pear\rapple\rfig\r"), 5, 11, 11, Qt::MoveAction,
         QStringLiteral("pear\rapple\rfig\r"), 11},
        {"a copy with Control held", QStringLiteral("pear\napple\n"), 0, 5, 11, Qt::CopyAction,
         QStringLiteral("pear\napple\npear\n"), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListPane pane;
        pane.resize(400, 300);
        pane.setText(c.text);
        pane.show();
        // The pane is shown and its events processed before cursorRect is turned into drop points.
        QApplication::processEvents();
        pane.setSelection(c.from, c.to);
        dropOwnDrag(pane, c.at, c.action);
        EXPECT_EQ(pane.text(), c.moved);
        EXPECT_EQ(pane.cursorPosition(), c.caret);
        // A drop that changes nothing must record no undo step either.
        if (c.moved == c.text) {
            EXPECT_FALSE(pane.isUndoAvailable());
            continue;
        }
        // After a real move the caret and the anchor meet, so no selection is left.
        EXPECT_EQ(pane.anchor(), c.caret);
        // One undo brings back the text and the dragged selection, and leaves nothing more to
        // undo, so the move was recorded as a single step.
        pane.undo();
        EXPECT_EQ(pane.text(), c.text);
        EXPECT_FALSE(pane.isUndoAvailable());
        EXPECT_EQ(pane.selectedText(), c.text.mid(c.from, c.to - c.from));
    }
}

TEST(ListPaneMouse, aDropFromElsewhereLeavesTheCaretAfterItAsATextEditDoes)
{
    Both both(QStringLiteral("pear\napple\n"));
    QMimeData data;
    data.setText(QStringLiteral("fig\n"));
    // Position 5 is the start of "apple". The data ends in a line break, so the drop inserts a
    // whole line there.
    const QPoint point = both.at(5);
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(&both.pane), static_cast<QAbstractScrollArea*>(&both.reference)}) {
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &enter);
        QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &move);
        QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &drop);
    }
    EXPECT_EQ(both.paneState(), both.referenceState());
}

} // namespace

namespace {

TEST(ListPaneMouse, theMiddleButtonPastesThePrimarySelectionWhereItIsLetGo)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no primary selection on this platform";
    Both both(kLines);
    // Set before the press, so both widgets have the same text to paste.
    QGuiApplication::clipboard()->setText(QStringLiteral("plum\n"), QClipboard::Selection);
    const QPoint pressed = both.at(8);
    const QPoint released = both.at(20);
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(&both.pane), static_cast<QAbstractScrollArea*>(&both.reference)}) {
        QMouseEvent press(QEvent::MouseButtonPress, pressed, area->viewport()->mapToGlobal(pressed), Qt::MiddleButton,
                          Qt::MiddleButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &press);
    }
    // After the press alone, checked before anything is released.
    EXPECT_EQ(both.paneState(), both.referenceState());
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(&both.pane), static_cast<QAbstractScrollArea*>(&both.reference)}) {
        QMouseEvent release(QEvent::MouseButtonRelease, released, area->viewport()->mapToGlobal(released),
                            Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(area->viewport(), &release);
    }
    EXPECT_EQ(both.paneState(), both.referenceState());
}

} // namespace

namespace {

TEST(ListPaneMouse, aClickAboveTheFirstLineOrBelowTheLastGoesToTheTextsStartOrEnd)
{
    Both both(QStringLiteral("pear apple\nfig kiwi"), QSize(300, 200));
    // Position 2 is in "pear" on the first line, and 13 is in "fig" on the last.
    const QPoint first = both.at(2);
    const QPoint last = both.at(13);
    // Points just above the first line's middle, the first line itself, 30 pixels below the last
    // line, and two points in the empty area further down the view.
    for (const QPoint& point : {QPoint(first.x(), 0), QPoint(first.x(), 2), first, QPoint(last.x(), last.y() + 30),
                                QPoint(250, 150), QPoint(2, 190)}) {
        SCOPED_TRACE(point.y());
        both.click(point);
        EXPECT_EQ(both.paneState(), both.referenceState());
    }
}

// Clicks, double and triple clicks, Shift and clicks, and presses dragged
// over lists of words and punctuation, each compared with the reference.
TEST(ListPaneMouse, mouseSessionsSelectAsATextEditDoes)
{
    // "\n" appears twice, so line breaks are drawn as 2 pieces in 13.
    static const QString pieces[] = {QStringLiteral("pear"),  QStringLiteral("apple"), QStringLiteral(","),
                                     QStringLiteral("."),     QStringLiteral(" "),     QStringLiteral("  "),
                                     QStringLiteral("(fig)"), QStringLiteral("a-b"),   QStringLiteral("x.y"),
                                     QStringLiteral("don't"), QStringLiteral("\n"),    QStringLiteral("\n"),
                                     QStringLiteral("10,5")};
    // Fixed seeds make each text and each sequence of gestures repeatable, and the seed is printed
    // when a state differs.
    for (quint32 seed = 1; seed <= 120; ++seed) {
        QRandomGenerator random(seed);
        QString text;
        for (int i = random.bounded(5, 40); i > 0; --i)
            text += pieces[random.bounded(int(std::size(pieces)))];
        // The text is 5 to 39 pieces long, and the view measures 200 to 399 by 150 to 299 pixels,
        // so lines wrap and scroll differently from seed to seed.
        Both both(text, QSize(200 + random.bounded(200), 150 + random.bounded(150)));
        // A point over a position, in both as they scroll now.
        auto over = [&](int position, int jitter) -> std::optional<QPoint> {
            QTextCursor probe(both.reference.document());
            probe.setPosition(position);
            const QRect caret = both.reference.cursorRect(probe);
            const QPoint point(caret.left() + 1 + jitter, caret.center().y());
            if (!both.reference.viewport()->rect().contains(point) || both.pane.positionAt(point) != position)
                return std::nullopt;
            return point;
        };
        // Records every gesture played, for the failure message.
        QString done;
        for (int step = 0; step < 12; ++step) {
            const int position = random.bounded(int(text.size() + 1));
            const std::optional<QPoint> point = over(position, 0);
            if (!point)
                continue;
            // The reference's selection decides whether a press would land on selected text.
            const QTextCursor now = both.reference.textCursor();
            // A press on the selection would start dragging it.
            const bool onSelection =
                now.hasSelection() && position >= now.selectionStart() && position <= now.selectionEnd();
            // Kind 0 is a click, 1 a double click, 2 a Shift click, 3 a press and drag, and 4 a
            // double or triple click followed by a drag.
            const int kind = random.bounded(5);
            if (kind >= 3 && onSelection)
                continue;
            done += QStringLiteral(" %1@%2").arg(kind).arg(position);
            switch (kind) {
            case 0: both.click(*point); break;
            case 1:
                both.doubleClick(*point);
                both.mouse(QEvent::MouseButtonRelease, *point);
                break;
            case 2: both.click(*point, Qt::ShiftModifier); break;
            default:
                if (kind == 3) {
                    both.mouse(QEvent::MouseButtonPress, *point);
                } else {
                    both.doubleClick(*point);
                    if (random.bounded(2)) { // and a third
                        both.mouse(QEvent::MouseButtonRelease, *point);
                        both.mouse(QEvent::MouseButtonPress, *point);
                    }
                }
                // The release goes to the last point actually sent, since moves that could not be
                // placed are dropped.
                QPoint last = *point;
                for (int moves = random.bounded(1, 4); moves > 0; --moves) {
                    const int to = random.bounded(int(text.size() + 1));
                    if (const std::optional<QPoint> target = over(to, random.bounded(-3, 4))) {
                        both.mouse(QEvent::MouseMove, *target);
                        last = *target;
                        done += QStringLiteral(" to %1").arg(to);
                    }
                }
                both.mouse(QEvent::MouseButtonRelease, last);
                break;
            }
            // A failure ends the whole test at the first difference, with line breaks shown as '|'
            // so the text fits on one line.
            ASSERT_EQ(both.paneState(), both.referenceState())
                << "seed " << seed << ":" << done.toStdString() << " in \""
                << QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')).toStdString() << "\"";
        }
    }
}

} // namespace
