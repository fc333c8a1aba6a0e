// Locked edges: every child keeps the distance between each of its locked
// edges and the same edge of its container, as the window's layout places it.
// Positions are given in window coordinates, also for children of a tab page
// or a panel; the container's own rectangle in those coordinates (at the
// window's opening size) turns them into margins.
#pragma once

#include <QObject>
#include <QRect>
#include <functional>
#include <vector>

class QWidget;

namespace orvanel::shell {

enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, AllEdges = 15 };

class AnchorLayout : public QObject {
    Q_OBJECT
public:
    // designRect: the container's rectangle in window coordinates when the
    // window has its opening size. Asked when the first layout happens, so a
    // tab page can answer once the tab panel has placed it. An invalid
    // rectangle means "not placed yet": the pass is skipped.
    AnchorLayout(QWidget* container, std::function<QRect()> designRect);

    void add(QWidget* child, const QRect& windowRect, int edges);
    void relayout();
    // Takes the child's current place as its new anchoring (after a splitter
    // moved it).
    void remember(QWidget* child);
    // Runs after every layout pass (a splitter keeps its minimum areas there).
    void afterLayout(std::function<void()> step) { afterSteps_.push_back(std::move(step)); }

    QWidget* container() const { return container_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QWidget* child;
        QRect windowRect;
        int edges;
        bool anchored = false;
        bool moved = false; // placed by a splitter since
        int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
    };
    void anchor(Entry& entry, const QRect& parent);
    void place(const Entry& entry);

    QWidget* container_;
    std::function<QRect()> designRect_;
    std::vector<Entry> entries_;
    std::vector<std::function<void()>> afterSteps_;
    bool laidOut_ = false;
};

} // namespace orvanel::shell
