// For widget tests: run with the desktop font at a given size, and measure
// whether a caption's text fits the box it is drawn in.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <string>

namespace orvanel::testing {

// The application font at a point size for the life of this object, as a
// desktop whose interface font is set to that size gives it.
class ApplicationFontSize {
public:
    explicit ApplicationFontSize(int points)
        : saved_(QApplication::font())
    {
        if (points <= 0)
            return;
        QFont font = saved_;
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    ~ApplicationFontSize() { QApplication::setFont(saved_); }
    ApplicationFontSize(const ApplicationFontSize&) = delete;
    ApplicationFontSize& operator=(const ApplicationFontSize&) = delete;

private:
    QFont saved_;
};

// Empty when the caption's text, in the font the control draws with, fits
// the rectangle it is drawn in; otherwise what is wrong, for the message.
inline std::string captionOverflow(const QWidget* control)
{
    const QFontMetrics metrics(control->font());
    QString text;
    QRect box;
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        text = label->text();
        box = label->contentsRect();
    } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    } else {
        return "not a caption";
    }
    const int width = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
    if (width <= box.width() && metrics.height() <= control->height())
        return {};
    return (control->objectName() + QStringLiteral(" \"") + text + QStringLiteral("\" needs ") + QString::number(width)
            + QLatin1Char('x') + QString::number(metrics.height()) + QStringLiteral(" in ")
            + QString::number(box.width()) + QLatin1Char('x') + QString::number(box.height()))
        .toStdString();
}

} // namespace orvanel::testing
