// Light or dark appearance of the desktop, and a notice when it changes.
#pragma once

#include <functional>

namespace orvanel::platform {

class Appearance {
public:
    virtual ~Appearance() = default;
    virtual bool isDark() const = 0;
    // Called after every switch between light and dark.
    virtual void onChange(std::function<void()> handler) = 0;
};

} // namespace orvanel::platform
