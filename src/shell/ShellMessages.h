// The shell's own message texts, kept together.
#pragma once

#include <QString>

namespace orvanel::shell::messages {

inline QString startFailed() { return QStringLiteral("Orvanel could not start."); }
// The options file could not be written; the old one is kept and the reason
// follows on a new line.
inline QString optionsNotStored() { return QStringLiteral("Orvanel could not store its options."); }

} // namespace orvanel::shell::messages
