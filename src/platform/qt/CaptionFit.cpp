#include "platform/qt/CaptionFit.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

namespace orvanel::platform {

namespace {

constexpr int smallestPixelSize = 9;

QString captionText(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    return QString();
}

// Where the text is drawn: a label's contents, a button's label area less the
// style's margin, so the text does not run into the bezel.
QSize textRoom(const QWidget* control)
{
    if (const auto* label = qobject_cast<const QLabel*>(control)) {
        const int margin = label->margin();
        return label->contentsRect().adjusted(margin, margin, -margin, -margin).size();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (button->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (button->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        QStyle* style = button->style();
        const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        return QSize(contents.width() - margin, button->height());
    }
    return control->size();
}

bool fits(const QFont& font, const QString& text, QSize room)
{
    const QFontMetrics metrics(font);
    const int width = std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).width());
    return width <= room.width() && metrics.height() <= room.height();
}

int pixelSizeOf(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize(); }

// The largest pixel size, up to the control's own, at which its text fits;
// zero when the font fits as it is.
int fittingPixelSize(const QWidget* control)
{
    QFont font = control->font();
    const QString text = captionText(control);
    const QSize room = textRoom(control);
    if (text.isEmpty() || fits(font, text, room))
        return 0;
    int pixels = pixelSizeOf(font);
    do {
        --pixels;
        font.setPixelSize(pixels);
    } while (pixels > smallestPixelSize && !fits(font, text, room));
    return pixels;
}

void setPixelSize(QWidget* control, int pixels)
{
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

} // namespace

void fitCaption(QWidget* control)
{
    if (const int pixels = fittingPixelSize(control))
        setPixelSize(control, pixels);
}

void fitCaptions(const QList<QWidget*>& controls)
{
    int common = 0;
    for (const QWidget* control : controls) {
        const int pixels = fittingPixelSize(control);
        if (pixels > 0)
            common = common > 0 ? std::min(common, pixels) : pixels;
    }
    // One face for the group: none larger than the size that fits them all,
    // and none larger than its own.
    for (QWidget* control : controls) {
        if (common > 0 && pixelSizeOf(control->font()) >= common && control->font().pixelSize() != common)
            setPixelSize(control, common);
    }
}

} // namespace orvanel::platform
