// Shows the busy cursor for as long as the object lives (a long sort, load or
// save). Nests; restores the cursor even when the work throws.
#pragma once

namespace orvanel::platform {

class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace orvanel::platform
