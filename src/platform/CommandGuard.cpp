/*
 * Runs a command handler inside try blocks so that no exception escapes: a std::exception's text
 * is appended to the failure message on a new line, and any other exception gives the message
 * alone. runGuarded passes the message to the dialogs when there are any, and a throwing reporter
 * is swallowed too.
 */
#include "platform/CommandGuard.h"

#include "platform/Dialogs.h"

#include <exception>

namespace orvanel::platform {

QString commandFailedMessage() { return QStringLiteral("Orvanel could not complete this command."); }

bool runGuardedReporting(const std::function<void()>& handler, const std::function<void(const QString&)>& report,
                         const QString& failureMessage)
{
    // A reason stays empty for exceptions not derived from std::exception, so the message is then
    // only the first line.
    QString reason;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        reason = QString::fromUtf8(error.what());
    } catch (...) {
    }
    try {
        if (report)
            report(reason.isEmpty() ? failureMessage : failureMessage + QLatin1Char('\n') + reason);
    } catch (...) {
        // Showing the message failed too; the program still goes on.
    }
    return false;
}

bool runGuarded(const std::function<void()>& handler, Dialogs* dialogs, const QString& failureMessage)
{
    return runGuardedReporting(
        handler,
        [dialogs](const QString& message) {
            if (dialogs)
                dialogs->showMessage(message);
        },
        failureMessage);
}

} // namespace orvanel::platform
