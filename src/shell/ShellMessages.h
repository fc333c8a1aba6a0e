// The shell's own message texts, kept together.
#pragma once

#include <QString>

namespace orvanel::shell::messages {

inline QString startFailed() { return QStringLiteral("Orvanel could not start."); }
// The options file could not be written; the old one is kept and the reason
// follows on a new line.
inline QString optionsNotStored() { return QStringLiteral("Orvanel could not store its options."); }

// The help document is there, but no program could show it.
inline QString helpNotOpened(const QString& document)
{
    return QStringLiteral("Orvanel could not open its help document \u201C%1\u201D.").arg(document);
}

} // namespace orvanel::shell::messages
