#include "shell/WindowSplitter.h"

#include "shell/AnchorLayout.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <climits>

namespace orvanel::shell {

WindowSplitter::WindowSplitter(AnchorLayout* layout, QWidget* parent)
    : QWidget(parent)
    , layout_(layout)
{
    setCursor(Qt::SplitHCursor);
    setFocusPolicy(Qt::NoFocus);
    layout_->afterLayout([this] { keepMinimums(); });
}

void WindowSplitter::AddControl(QWidget* control, bool beforeSplitter)
{
    (beforeSplitter ? before_ : after_).push_back(control);
}

int WindowSplitter::beforeArea() const
{
    int left = INT_MAX;
    for (QWidget* w : before_)
        left = std::min(left, w->x());
    return before_.empty() ? INT_MAX / 2 : x() - left;
}

int WindowSplitter::afterArea() const
{
    int right = INT_MIN;
    for (QWidget* w : after_)
        right = std::max(right, w->x() + w->width());
    return after_.empty() ? INT_MAX / 2 : right - (x() + width());
}

int WindowSplitter::clamp(int dx) const
{
    // Leftwards no further than the before side allows, rightwards no further
    // than the after side allows; a side already below its minimum may only grow.
    const int leftRoom = std::max(0, beforeArea() - MinBeforeArea);
    const int rightRoom = std::max(0, afterArea() - MinAfterArea);
    return std::clamp(dx, -leftRoom, rightRoom);
}

void WindowSplitter::shift(int dx)
{
    if (dx == 0)
        return;
    for (QWidget* w : before_) {
        w->resize(w->width() + dx, w->height());
        layout_->remember(w);
    }
    for (QWidget* w : after_) {
        w->setGeometry(w->x() + dx, w->y(), w->width() - dx, w->height());
        layout_->remember(w);
    }
    move(x() + dx, y());
    layout_->remember(this);
}

int WindowSplitter::moveBy(int dx)
{
    if (laidOutX_ < 0)
        laidOutX_ = x();
    const int moved = clamp(dx);
    shift(moved);
    if (moved != 0)
        emit SplitterMoved(x(), y());
    return moved;
}

void WindowSplitter::keepMinimums()
{
    // Only on screen: before that the panels pass through provisional sizes,
    // and a move made then would stick.
    if (!isVisible())
        return;
    if (laidOutX_ < 0)
        laidOutX_ = x();
    // Too little room after the bar: move it left as far as the before side allows.
    const int afterShort = MinAfterArea - afterArea();
    if (afterShort > 0)
        shift(-std::min(afterShort, std::max(0, beforeArea() - MinBeforeArea)));
    const int beforeShort = MinBeforeArea - beforeArea();
    if (beforeShort > 0)
        shift(std::min(beforeShort, std::max(0, afterArea() - MinAfterArea)));
}

void WindowSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    dragStartX_ = event->globalPosition().toPoint().x();
}

void WindowSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging_)
        return QWidget::mouseMoveEvent(event);
    const int globalX = event->globalPosition().toPoint().x();
    dragStartX_ += moveBy(globalX - dragStartX_);
}

void WindowSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

void WindowSplitter::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (DoubleClickAction == 1 && laidOutX_ >= 0)
        moveBy(laidOutX_ - x());
    QWidget::mouseDoubleClickEvent(event);
}

void WindowSplitter::paintEvent(QPaintEvent*)
{
    // A faint grip in the middle of the bar.
    QPainter painter(this);
    QColor grip = palette().color(QPalette::WindowText);
    grip.setAlphaF(0.25);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grip);
    const int cx = width() / 2;
    const int cy = height() / 2;
    for (int i = -1; i <= 1; ++i)
        painter.drawEllipse(QPoint(cx, cy + i * 6), 1, 1);
}

} // namespace orvanel::shell
