// The system share sheet. Not available on Linux, where the Share buttons stay
// hidden; tests use a fake that records what was offered.
#pragma once

#include <QRect>
#include <QString>

namespace orvanel::platform {

class ShareService {
public:
    virtual ~ShareService() = default;
    virtual bool isAvailable() const = 0;
    // Offers one text item; anchor is the button's rectangle in global coordinates.
    virtual void shareText(const QString& text, const QRect& anchor) = 0;
};

} // namespace orvanel::platform
