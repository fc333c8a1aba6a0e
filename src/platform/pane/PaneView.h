// What of a pane's text shows in its viewport: the line at the top, where
// each position is drawn, and how the scroll bar counts the way down. The
// pane keeps its own place (a row and one of the lines it wraps into); the
// scroll bar counts rows, then the lines of the row the last screenful
// starts in, so that at its end it shows the end of the text however many
// lines that row wraps into. Nothing here is a widget: the viewport's height
// comes from whoever shows the view, and a change of place or range is told
// to it.
#pragma once

#include "platform/pane/PaneBuffer.h"
#include "platform/pane/PaneLayouts.h"

#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvanel::platform::pane {

class PaneNavigation;

// Space around the text, as a text document leaves it.
constexpr qreal kMargin = 4;

class PaneView {
public:
    PaneView(const PaneBuffer& buffer, PaneLayouts& layouts, const PaneNavigation& navigation);

    // The viewport's height, asked for whenever it matters.
    void setViewportHeight(std::function<int()> height) { height_ = std::move(height); }
    // Told when the line at the top moves, and when the scroll range changes
    // (the place may have moved with it).
    void setScrolled(std::function<void()> scrolled) { scrolled_ = std::move(scrolled); }
    void setRangeChanged(std::function<void()> rangeChanged) { rangeChanged_ = std::move(rangeChanged); }

    // Rows wrap at the viewport's width less the margins.
    void setViewportWidth(int width);

    LinePlace top() const { return top_; }
    // The margin above the first line shows only at the very top; a view
    // scrolled down starts with its first line at its edge, as in a QPlainTextEdit.
    qreal topMargin() const { return top_ == LinePlace{} ? kMargin : 0; }

    // --- After a change
    // A new text: the view goes to its top.
    void resetTop() { top_ = {}; }
    // The text changed: the top stays on a row that exists.
    void textChanged() { top_.row = std::min(top_.row, buffer_.rowCount() - 1); }
    // The rows were laid out again (text, width or composition changed):
    // the view's top line may no longer exist, and the last screenful is
    // found anew.
    void keepTopInside();
    // The first row's height changed (centred or not): the last screenful is found anew.
    void forgetLastScreenful() { lastTop_.reset(); }

    // --- Scrolling
    void scrollToLine(LinePlace top);
    void scrollByLines(int lines);
    // Turned a page as a QPlainTextEdit turns it: down, the first line that
    // did not fit whole comes to the top; up, the first line of the page
    // above that fits whole. False where there is no page to turn to: down
    // at the end of the text, up at its very top.
    bool turnPage(bool down);
    // The caret's line into view: above, it comes to the top; below, it
    // becomes the last line shown whole.
    void ensureVisible(LinePlace caret);
    // The line at the top of the last screenful.
    LinePlace lastTop() const;
    // Scroll bar values.
    int scrollValue(LinePlace top) const;
    int scrollMaximum() const { return scrollValue(lastTop()); }
    // Moved by the user on the scroll bar.
    void scrollToValue(int value);
    // The height a page holds, as a QPlainTextEdit reckons its scroll bar's
    // page: the viewport less a margin above and below.
    qreal pageRoom() const { return height_() - 2 * kMargin - 1; }
    // The scroll bar's page, as a QPlainTextEdit counts it: the lines of the
    // last screenful (all of them in a text that fits).
    int pageLines() const;
    // A wheel or a touchpad turned by an angle (120 a notch, positive away
    // from the user), taken as Qt's scroll bar takes it: so many lines a
    // notch, or with pages a page a notch, at most a page a turn; what is
    // less than a line is kept for the next turn the same way. False where
    // the view did not move and keeps nothing, so the turn is the window's.
    bool scrollByWheel(int angle, bool pages, int linesANotch);
    // The height of the lines from one place down to another.
    qreal lineOffset(LinePlace from, LinePlace to) const;
    // Where a line stands on screen: its y in the viewport, from the view's top line.
    qreal yOf(LinePlace place) const;
    qreal viewportHeight() const { return height_(); }

    // --- Geometry
    struct VisibleRow {
        qsizetype row;
        qreal top; // viewport y of the row's first line
    };
    std::vector<VisibleRow> visibleRows() const;
    std::optional<qreal> rowTop(qsizetype row) const;
    // The first and the last text position on screen.
    std::pair<qsizetype, qsizetype> visibleRange() const;
    // The text position at a point of the viewport.
    qsizetype positionAt(const QPoint& point) const;
    // The caret's rectangle, moved on by an offset into a composition.
    QRect caretRect(qsizetype position, int compositionOffset, int width) const;
    QRect characterRect(qsizetype position) const;
    // The x in the viewport of a caret at the position.
    qreal xOnScreen(qsizetype position) const;
    // Where in a composition of the given length, shown at the caret, a
    // point of the viewport is, or -1 outside it.
    int compositionOffsetAt(const QPoint& point, qsizetype caret, int compositionLength) const;

private:
    const PaneBuffer& buffer_;
    PaneLayouts& layouts_;
    const PaneNavigation& navigation_;
    std::function<int()> height_ = [] { return 0; };
    std::function<void()> scrolled_ = [] {};
    std::function<void()> rangeChanged_ = [] {};
    LinePlace top_;
    mutable std::optional<LinePlace> lastTop_;
    mutable int lastPageLines_ = 1;
    // Lines turned but not yet scrolled: a float, as Qt keeps it, so that
    // the same small steps add up to a line at the same turn.
    float wheelLines_ = 0;
};

} // namespace orvanel::platform::pane
