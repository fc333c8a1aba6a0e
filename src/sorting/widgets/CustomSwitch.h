// An on/off switch drawn by the program itself: a rounded track in the on
// colour or the off colour, a round knob, and the on or off text inside the
// track. A click or Space/Return toggles it.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace orvanel::sorting {

class CustomSwitch : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
public:
    explicit CustomSwitch(QWidget* parent = nullptr);

    bool value() const { return value_; }
    void setValue(bool on);

    // Track colour when on; the preferences window sets it by the appearance.
    QColor buttonColor() const { return buttonColor_; }
    void setButtonColor(const QColor& color);
    // Track colour when off.
    QColor offColor() const { return offColor_; }
    void setOffColor(const QColor& color);

    QString onText() const { return onText_; }
    QString offText() const { return offText_; }
    void setTexts(const QString& onText, const QString& offText);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF trackRect() const;
    void toggle();

    bool value_ = false;
    bool pressed_ = false;
    QColor buttonColor_ = Qt::black;
    QColor offColor_ = QColor(0x41, 0x41, 0x41);
    QString onText_ = QStringLiteral("Yes");
    QString offText_ = QStringLiteral("No");
};

} // namespace orvanel::sorting
