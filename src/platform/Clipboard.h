// The system clipboard, plain text only.
#pragma once

#include <QString>

namespace orvanel::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
};

} // namespace orvanel::platform
