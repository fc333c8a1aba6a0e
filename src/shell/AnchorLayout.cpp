#include "shell/AnchorLayout.h"

#include <QEvent>
#include <QWidget>

namespace orvanel::shell {

AnchorLayout::AnchorLayout(QWidget* container, std::function<QRect()> designRect)
    : QObject(container)
    , container_(container)
    , designRect_(std::move(designRect))
{
    container_->installEventFilter(this);
}

void AnchorLayout::add(QWidget* child, const QRect& windowRect, int edges)
{
    Entry entry{child, windowRect, edges};
    // A first place before the container knows its size; the first layout pass
    // corrects it.
    const QRect design = designRect_();
    child->setGeometry(windowRect.translated(-(design.isValid() ? design.topLeft() : QPoint())));
    entries_.push_back(entry);
    if (laidOut_ && design.isValid()) {
        anchor(entries_.back(), design);
        place(entries_.back());
    }
}

void AnchorLayout::anchor(Entry& entry, const QRect& parent)
{
    const QRect& r = entry.windowRect;
    entry.left = r.left() - parent.left();
    entry.top = r.top() - parent.top();
    entry.right = (parent.left() + parent.width()) - (r.left() + r.width());
    entry.bottom = (parent.top() + parent.height()) - (r.top() + r.height());
    entry.width = r.width();
    entry.height = r.height();
    entry.anchored = true;
}

void AnchorLayout::place(const Entry& entry)
{
    const int W = container_->width();
    const int H = container_->height();
    int x = entry.left, w = entry.width;
    if ((entry.edges & Left) && (entry.edges & Right))
        w = W - entry.left - entry.right;
    else if (entry.edges & Right)
        x = W - entry.right - entry.width;
    int y = entry.top, h = entry.height;
    if ((entry.edges & Top) && (entry.edges & Bottom))
        h = H - entry.top - entry.bottom;
    else if (entry.edges & Bottom)
        y = H - entry.bottom - entry.height;
    entry.child->setGeometry(x, y, std::max(0, w), std::max(0, h));
}

void AnchorLayout::relayout()
{
    // Margins come from the layout's window coordinates on every pass (a tab
    // page moves when its tab bar changes font), except for a child that a
    // splitter has moved since.
    const QRect design = designRect_();
    if (!design.isValid())
        return; // the container is not placed yet
    for (Entry& entry : entries_) {
        if (!entry.moved)
            anchor(entry, design);
    }
    laidOut_ = true;
    for (const Entry& entry : entries_)
        place(entry);
    for (const auto& step : afterSteps_)
        step();
}

void AnchorLayout::remember(QWidget* child)
{
    const int W = container_->width();
    const int H = container_->height();
    for (Entry& entry : entries_) {
        if (entry.child != child)
            continue;
        const QRect g = child->geometry();
        entry.left = g.x();
        entry.top = g.y();
        entry.right = W - g.x() - g.width();
        entry.bottom = H - g.y() - g.height();
        entry.width = g.width();
        entry.height = g.height();
        entry.anchored = true;
        entry.moved = true;
    }
}

bool AnchorLayout::eventFilter(QObject* watched, QEvent* event)
{
    // A tab page is placed by its tab panel, which may move it (a new tab-bar
    // font) or size it only when it first shows: lay out again on each.
    if (watched == container_
        && (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
        relayout();
    return QObject::eventFilter(watched, event);
}

} // namespace orvanel::shell
