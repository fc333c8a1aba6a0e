// Runs one command handler so that no exception leaves it: a failure is shown
// through the dialogs as a fixed first line ("Orvanel could not complete this
// command." unless the caller names another) with the reason below it, and the
// program goes on. Every handler the windows bind runs through it.
#pragma once

#include <QString>
#include <functional>

namespace orvanel::platform {

class Dialogs;

// The first line of the message for a command stopped by an unexpected failure.
QString commandFailedMessage();

// Runs handler; on an exception shows failureMessage, then the exception's
// reason on a new line, through dialogs (nothing is shown without dialogs).
// Returns false when the handler failed. Nothing escapes, not even from the
// dialogs.
bool runGuarded(const std::function<void()>& handler, Dialogs* dialogs,
                const QString& failureMessage = commandFailedMessage());

// The same for the application object's last line of defence, which has no
// dialogs of its own: report receives the whole message.
bool runGuardedReporting(const std::function<void()>& handler, const std::function<void(const QString&)>& report,
                         const QString& failureMessage = commandFailedMessage());

} // namespace orvanel::platform
