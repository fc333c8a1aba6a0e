// Small controls of the main window that Qt has no ready kind for: the count
// badge, the framed panel (a canvas whose frame its paint handler draws) and
// the footer notice that reacts to a mouse press.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>

class QPainter;

namespace orvanel::shell {

class RoundRectangle : public QWidget {
    Q_OBJECT
public:
    explicit RoundRectangle(QWidget* parent);
    QColor FillColor = QColor(0xFF, 0xFF, 0xFF);
    QColor BorderColor = QColor(0xCF, 0xCF, 0xCF);
    int BorderWidth = 1;
    int CornerWidth = 16;
    int CornerHeight = 16;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PanelCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PanelCanvas(QWidget* parent);
    // The Paint handler; gets a painter on the canvas.
    std::function<void(QPainter&)> Paint;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FooterLabel : public QLabel {
    Q_OBJECT
public:
    explicit FooterLabel(QWidget* parent);
    std::function<bool(int x, int y)> MouseDown;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace orvanel::shell
