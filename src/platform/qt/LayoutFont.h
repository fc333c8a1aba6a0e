// The layout's one font rule: "SF Pro" where the system has it, otherwise the
// desktop's own interface font, at the size and weight the layout gives.
#pragma once

#include <QFont>

namespace orvanel::platform {

// Sizes are pixels, so that texts fit the layout's geometry; 0 keeps the
// desktop's standard size.
QFont layoutFont(int pixelSize, bool bold = false, bool italic = false);

} // namespace orvanel::platform
