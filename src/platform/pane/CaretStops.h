// Where a caret may stand in a pane's text, which holds UTF-16 units: never
// between the two units of one character (a surrogate pair) or inside a
// CR LF pair, which is one line end. Everything that moves the caret, cuts a
// row or deletes a character asks here.
#pragma once

#include "platform/ListLines.h"

#include <QChar>

namespace orvanel::platform::pane {

// Whether two neighbouring units belong to one caret step.
inline bool joinedUnits(QChar before, QChar after)
{
    return isCrLf(before.unicode(), after.unicode()) || (before.isHighSurrogate() && after.isLowSurrogate());
}

} // namespace orvanel::platform::pane
