/*
 * Paints and routes input for three small widgets: a rounded badge, a canvas whose drawing is left
 * to its Paint handler, and a clickable footer label.
 */
#include "shell/ShellWidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvanel::shell {

RoundRectangle::RoundRectangle(QWidget* parent)
    : QWidget(parent)
{
    // Clicks pass through the badge to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundRectangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(BorderColor, BorderWidth));
    painter.setBrush(FillColor);
    // A half-pen inset keeps the whole stroke inside the widget; the corner radii are half the
    // corner sizes, so 16 gives 8.
    const qreal inset = BorderWidth / 2.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), CornerWidth / 2.0,
                            CornerHeight / 2.0);
}

PanelCanvas::PanelCanvas(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void PanelCanvas::paintEvent(QPaintEvent*)
{
    // With no handler set, the canvas paints nothing at all.
    if (!Paint)
        return;
    QPainter painter(this);
    Paint(painter);
}

FooterLabel::FooterLabel(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void FooterLabel::mousePressEvent(QMouseEvent* event)
{
    // A handler returning true consumes the press; false, or no handler, passes it on to QLabel.
    if (MouseDown && MouseDown(event->position().toPoint().x(), event->position().toPoint().y()))
        return;
    QLabel::mousePressEvent(event);
}

} // namespace orvanel::shell
