// The system clipboard through QGuiApplication::clipboard(), plain text only.
#pragma once

#include "platform/Clipboard.h"

namespace orvanel::platform {

class QtClipboard : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
};

} // namespace orvanel::platform
