// The texts the sort engine gives as the reason a sort failed.
#pragma once

#include <QString>

namespace orvanel::sorting::messages {

// The list did not fit in memory; the source list is kept as it was.
inline QString sortOutOfMemory() { return QStringLiteral("The list is too long to sort with the memory available."); }

} // namespace orvanel::sorting::messages
