// Where a caret may stand in a pane's text, which holds UTF-16 units: never
// between the two units of one character (a surrogate pair) or inside a
// CR LF pair, which is one line end. Everything that moves the caret, cuts a
// row or deletes a character asks here.
#pragma once

#include <QChar>

namespace orvanel::platform::pane {

inline bool isCrLf(QChar before, QChar after) { return before == QLatin1Char('\r') && after == QLatin1Char('\n'); }

// Whether two neighbouring units belong to one caret step.
inline bool joinedUnits(QChar before, QChar after)
{
    return isCrLf(before, after) || (before.isHighSurrogate() && after.isLowSurrogate());
}

} // namespace orvanel::platform::pane
