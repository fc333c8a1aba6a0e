// Small controls of the main window that Qt has no ready kind for: the count
// badge, the framed panel (a canvas whose frame its paint handler draws) and
// the footer notice that reacts to a mouse press.
#pragma once

#include <QColor>
#include <QLabel>
#include "platform/qt/ListPane.h"

#include <QTextEdit>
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

namespace orvanel::shell {

// The source pane: dropped text goes to its handler (which appends it at the
// end) instead of being inserted where the mouse lets go.
class SourcePane : public platform::ListPane {
    Q_OBJECT
public:
    explicit SourcePane(QWidget* parent);
    std::function<void(const QString& text)> DropObject;

protected:
    void dropEvent(QDropEvent* event) override;
};

} // namespace orvanel::shell
