#include "CustomSwitch.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace orvanel::sorting {

namespace {

// White text on a dark track, black on a light one, so the texts stay legible
// whatever accent colour the desktop hands us.
QColor textColourOn(const QColor& track) { return track.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white); }

} // namespace

CustomSwitch::CustomSwitch(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    setAccessibleDescription(offText_);
}

void CustomSwitch::setValue(bool on)
{
    if (value_ == on)
        return;
    value_ = on;
    setAccessibleDescription(on ? onText_ : offText_);
    update();
    emit valueChanged(on);
}

void CustomSwitch::setButtonColor(const QColor& color)
{
    buttonColor_ = color;
    update();
}

void CustomSwitch::setOffColor(const QColor& color)
{
    offColor_ = color;
    update();
}

void CustomSwitch::setTexts(const QString& onText, const QString& offText)
{
    onText_ = onText;
    offText_ = offText;
    updateGeometry();
    update();
}

QSize CustomSwitch::sizeHint() const { return {100, 20}; }
QSize CustomSwitch::minimumSizeHint() const { return {40, 16}; }

// The track is as wide as the longer text plus the knob needs, not the whole
// control: the control's width is room for the layout, the track stays compact.
QRectF CustomSwitch::trackRect() const
{
    const QFontMetrics metrics(font());
    const int textWidth = std::max(metrics.horizontalAdvance(onText_), metrics.horizontalAdvance(offText_));
    const qreal h = height();
    const qreal wanted = textWidth + h + 14;
    const qreal w = std::min<qreal>(width(), std::max<qreal>(wanted, 2 * h));
    return QRectF(0.5, 0.5, w - 1, h - 1);
}

void CustomSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.45);

    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QColor fill = value_ ? buttonColor_ : offColor_;
    if (pressed_)
        fill = fill.lightnessF() > 0.5 ? fill.darker(115) : fill.lighter(130);

    // The rim sets the track off from the background behind it, light or dark.
    const bool darkBackground = palette().color(QPalette::Window).lightness() < 128;
    painter.setPen(QPen(darkBackground ? fill.lighter(170) : fill.darker(130), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(track, radius, radius);

    // Knob: right end when on, left end when off.
    const qreal margin = 2;
    const qreal knobSize = track.height() - 2 * margin;
    const qreal knobX = value_ ? track.right() - margin - knobSize : track.left() + margin;
    const QRectF knob(knobX, track.top() + margin, knobSize, knobSize);
    painter.setPen(QPen(QColor(0, 0, 0, 60), 0.8));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(knob);

    // The text sits in the free part of the track, beside the knob.
    QRectF textArea = track.adjusted(0, 0, 0, 0);
    if (value_)
        textArea.setRight(knob.left());
    else
        textArea.setLeft(knob.right());
    painter.setPen(textColourOn(fill));
    painter.setFont(font());
    painter.drawText(textArea, Qt::AlignCenter, value_ ? onText_ : offText_);

    if (hasFocus()) {
        QPen focusPen(palette().color(QPalette::Highlight), 1.5);
        painter.setPen(focusPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-0.25, -0.25, 0.25, 0.25), radius, radius);
    }
}

void CustomSwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pressed_ = true;
    update();
    event->accept();
}

void CustomSwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    // Letting go outside the control cancels the click, as with a button.
    if (rect().contains(event->position().toPoint()))
        toggle();
    update();
    event->accept();
}

void CustomSwitch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select: toggle(); break;
    case Qt::Key_Left: setValue(false); break;
    case Qt::Key_Right: setValue(true); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void CustomSwitch::toggle() { setValue(!value_); }

} // namespace orvanel::sorting
