/*
 * Share service that reports itself unavailable and ignores share requests.
 */
#include "platform/qt/QtShareService.h"

namespace orvanel::platform {

bool QtShareService::isAvailable() const { return false; }

void QtShareService::shareText(const QString&, const QRect&) {}

} // namespace orvanel::platform
