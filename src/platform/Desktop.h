// Hands web addresses and documents to the desktop's default programs.
#pragma once

#include <QString>

namespace orvanel::platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openWebAddress(const QString& url) = 0;
    virtual bool openDocument(const QString& path) = 0;
};

} // namespace orvanel::platform
