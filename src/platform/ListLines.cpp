#include "platform/ListLines.h"

namespace orvanel::platform {

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace orvanel::platform
