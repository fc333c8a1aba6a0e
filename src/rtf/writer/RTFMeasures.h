// Lengths and line spacing as the writer puts them into RTF: whole twips.
#pragma once

#include <QString>

namespace orvanel::rtf {

// inchesToTWIPS (1440 to the inch, truncated toward zero) kept within the
// 32-bit range of RTF numbers: NaN gives 0, larger values saturate.
qint64 measureTWIPS(double inches);
QString twipsText(double inches);
// 240 times a line-spacing multiple as a whole number ("\sl" counts twips of
// single spacing): 1.5 gives "360", 1.333 gives "319", never a fraction.
QString lineSpacingText(double multiple);

} // namespace orvanel::rtf
