#include "shell/ApplicationIdentity.h"

#include "shell/Version.h"

#include <QApplication>

namespace orvanel::shell {

void setApplicationIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Orvanel"));
    // No display name on purpose: with one set, Qt adds " — <display name>"
    // to every title bar on X11 and Wayland, and our windows' titles must
    // read exactly as we give them. Where a display name is asked for, Qt
    // answers with the application name.
    QApplication::setApplicationVersion(version::LongVersion());
    QApplication::setOrganizationName(QStringLiteral("Pellacor"));
    QApplication::setDesktopFileName(QStringLiteral("orvanel"));
}

} // namespace orvanel::shell
