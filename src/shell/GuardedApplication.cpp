/*
 * Every event Qt delivers passes through notify. It runs the base delivery under
 * platform::runGuardedReporting, with a reporter that shows a warning over the active window.
 */
#include "shell/GuardedApplication.h"

#include "platform/CommandGuard.h"
#include "platform/qt/QtDialogs.h"

namespace orvanel::shell {

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // handled stays false when delivery does not finish, so such an event counts as unhandled.
    bool handled = false;
    platform::runGuardedReporting(
        [&] { handled = QApplication::notify(receiver, event); },
        [this](const QString& message) { platform::QtDialogs::showWarning(activeWindow(), message); });
    return handled;
}

} // namespace orvanel::shell
