#include "platform/ListLines.h"

namespace orvanel::platform {

// Checked once here, not in every file that reads the rules.
namespace {

constexpr bool holdsForEveryUnit(bool (*holds)(char16_t))
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (!holds(char16_t(c)))
            return false;
    }
    return true;
}

static_assert(holdsForEveryUnit([](char16_t c) { return !surelyWithinShownLine(c) || !endsShownLine(c); }),
              "surelyWithinShownLine must not pass over a shown line end");
// The pane counts entries from its rows, which break at shown line ends.
static_assert(holdsForEveryUnit([](char16_t c) { return !endsEntry(c) || endsShownLine(c); }),
              "an entry end must also end a shown line");

} // namespace

bool isBlank(QStringView text)
{
    for (QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

} // namespace orvanel::platform
