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

int countNonBlankLines(QStringView text)
{
    // Runs on the lines an edit touches, and on every fill: one pass, no copies.
    int count = 0;
    bool lineHasContent = false;
    for (QChar c : text) {
        if (c == QLatin1Char('\n')) {
            if (lineHasContent)
                ++count;
            lineHasContent = false;
        } else if (!lineHasContent && !c.isSpace()) {
            lineHasContent = true;
        }
    }
    return lineHasContent ? count + 1 : count;
}

} // namespace orvanel::platform
