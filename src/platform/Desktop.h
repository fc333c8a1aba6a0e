// Hands web addresses and documents to the desktop's default programs.
#pragma once

#include <QString>

#include <functional>

namespace orvanel::platform {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openWebAddress(const QString& url) = 0;
    // `failed` runs, at once or once the desktop has tried, when no program
    // could show the document.
    virtual void openDocument(const QString& path, std::function<void()> failed) = 0;
};

} // namespace orvanel::platform
