/*
 * Runs a handler inside try and turns any exception into one failure message for report and a
 * false result. A second try keeps an exception thrown by report itself from escaping.
 */
#include "shell/CommandGuard.h"

#include "shell/ShellMessages.h"

#include <exception>

namespace orvanel::shell {

bool runCommandGuarded(const std::function<void()>& handler,
                       const std::function<void(const QString&)>& report)
{
    QString reason;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        // An exception not derived from std::exception leaves reason empty, so the message is
        // shown without a reason line.
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    try {
        if (report)
            report(reason.isEmpty() ? messages::commandFailed()
                                    : messages::commandFailed() + QLatin1Char('\n') + reason);
    } catch (...) {
        // Showing the message failed too; the program still goes on.
    }
    return false;
}

} // namespace orvanel::shell
