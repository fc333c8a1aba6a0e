// For widget tests: what a widget draws, one pixel for each pixel of the
// widget's own coordinates, whatever the screen's scale factor. A grab at a
// scale of 2 holds four device pixels for each widget pixel; tests read
// positions in widget pixels, so each is read at the middle of its square.
#pragma once

#include <QImage>
#include <QWidget>

#include <cmath>

namespace orvanel::testing {

inline QImage inWidgetPixels(const QImage& grabbed)
{
    const qreal ratio = grabbed.devicePixelRatio();
    if (ratio == 1.0)
        return grabbed;
    const int width = int(std::lround(grabbed.width() / ratio));
    const int height = int(std::lround(grabbed.height() / ratio));
    QImage picture(width, height,
                   grabbed.format() == QImage::Format_Invalid ? QImage::Format_ARGB32 : grabbed.format());
    for (int y = 0; y < height; ++y) {
        const int sourceY = std::min(grabbed.height() - 1, int((y + 0.5) * ratio));
        for (int x = 0; x < width; ++x) {
            const int sourceX = std::min(grabbed.width() - 1, int((x + 0.5) * ratio));
            picture.setPixelColor(x, y, grabbed.pixelColor(sourceX, sourceY));
        }
    }
    return picture;
}

inline QImage drawnPixels(QWidget* widget) { return inWidgetPixels(widget->grab().toImage()); }

} // namespace orvanel::testing
