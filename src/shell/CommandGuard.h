// Runs one command handler so that no exception leaves it: a failure is shown
// as "Orvanel could not complete this command." with the reason, and the
// program goes on. Every handler the windows bind runs through it.
#pragma once

#include <QString>
#include <functional>

namespace orvanel::shell {

// Runs handler; on an exception hands the message to show (with the reason)
// to report. Returns false when the handler failed. Nothing escapes, not even
// from report.
bool runCommandGuarded(const std::function<void()>& handler,
                       const std::function<void(const QString&)>& report);

} // namespace orvanel::shell
