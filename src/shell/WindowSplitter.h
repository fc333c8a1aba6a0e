// A thin bar between two groups of panels: dragging it widens the panels on
// one side and narrows those on the other, never below the minimum areas.
// When the window shrinks it gives way too, so that neither side falls below
// its minimum while the other still has room to spare.
#pragma once

#include <QWidget>
#include <vector>

namespace orvanel::shell {

class AnchorLayout;

class WindowSplitter : public QWidget {
    Q_OBJECT
public:
    WindowSplitter(AnchorLayout* layout, QWidget* parent);

    int MinBeforeArea = 0;
    int MinAfterArea = 0;
    int DoubleClickAction = 0; // 1: a double click puts the bar back where it was laid out

    // Puts a panel under the splitter's management: before (left of) the bar
    // when beforeSplitter is true, after it otherwise.
    void AddControl(QWidget* control, bool beforeSplitter);

    int beforeArea() const; // from the leftmost panel before the bar to the bar
    int afterArea() const;  // from the bar to the right edge of the panels after it

    // Moves the bar by dx (clamped to the minimum areas); returns the distance moved.
    int moveBy(int dx);
    // Restores the minimum areas after the container changed size.
    void keepMinimums();

signals:
    void SplitterMoved(int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int clamp(int dx) const;
    void shift(int dx);

    AnchorLayout* layout_;
    std::vector<QWidget*> before_;
    std::vector<QWidget*> after_;
    int dragStartX_ = 0;
    bool dragging_ = false;
    int laidOutX_ = -1;
};

} // namespace orvanel::shell
