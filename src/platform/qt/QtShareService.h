// The system share sheet. Linux has none, so the service says it is not
// available and the Share buttons stay hidden.
#pragma once

#include "platform/ShareService.h"

namespace orvanel::platform {

class QtShareService : public ShareService {
public:
    bool isAvailable() const override;
    // Never reached while isAvailable() is false; does nothing.
    void shareText(const QString& text, const QRect& anchor) override;
};

} // namespace orvanel::platform
