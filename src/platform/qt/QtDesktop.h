// Opens web addresses and documents in the desktop's default programs.
#pragma once

#include "platform/Desktop.h"

namespace orvanel::platform {

class QtDesktop : public Desktop {
public:
    bool openWebAddress(const QString& url) override;
    void openDocument(const QString& path, std::function<void()> failed) override;
};

} // namespace orvanel::platform
