// How the program names itself to Qt and to the desktop.
#pragma once

namespace orvanel::shell {

// Application name, version, maker and desktop entry. Call once, right after
// the QApplication is made and before any window exists.
void setApplicationIdentity();

} // namespace orvanel::shell
