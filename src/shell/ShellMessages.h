// The shell's own message texts, kept together.
#pragma once

#include <QString>

namespace orvanel::shell::messages {

// A command stopped by an unexpected failure; the reason follows on a new line.
inline QString commandFailed() { return QStringLiteral("Orvanel could not complete this command."); }
inline QString startFailed() { return QStringLiteral("Orvanel could not start."); }
// A sort that ran out of memory; the source list is kept as it was.
inline QString sortOutOfMemory() { return QStringLiteral("The list is too long to sort with the memory available."); }
// The options file could not be written; the old one is kept and the reason
// follows on a new line.
inline QString optionsNotStored() { return QStringLiteral("Orvanel could not store its options."); }

} // namespace orvanel::shell::messages
