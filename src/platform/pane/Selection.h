// A caret with the other end of its selection, as the controller keeps it,
// the undo steps bring it back and the painter shows it.
#pragma once

#include <QtGlobal>

#include <algorithm>

namespace orvanel::platform::pane {

struct Selection {
    qsizetype anchor = 0;
    qsizetype position = 0;
    qsizetype start() const { return std::min(anchor, position); }
    qsizetype end() const { return std::max(anchor, position); }
    friend bool operator==(const Selection&, const Selection&) = default;
};

} // namespace orvanel::platform::pane
