/*
 * Builds the layout's font from the application's interface font, switching the family to SF Pro
 * when installed and applying the size and style.
 */
#include "platform/qt/LayoutFont.h"

#include <QApplication>
#include <QFontDatabase>

namespace orvanel::platform {

QFont layoutFont(int pixelSize, bool bold, bool italic)
{
    QFont font = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("SF Pro")))
        font.setFamily(QStringLiteral("SF Pro"));
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace orvanel::platform
