#include "platform/qt/QtDesktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvanel::platform {

bool QtDesktop::openWebAddress(const QString& url)
{
    const QUrl address(url, QUrl::StrictMode);
    // Only web pages: a fixed address of ours, never a local program.
    if (!address.isValid() || (address.scheme() != QLatin1String("https")
                               && address.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(address);
}

bool QtDesktop::openDocument(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace orvanel::platform
