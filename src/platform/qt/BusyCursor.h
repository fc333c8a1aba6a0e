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

// The work's result, with the busy cursor gone again before the caller shows
// any message about it.
template <typename Work>
auto underBusyCursor(Work&& work)
{
    BusyCursor busy;
    return work();
}

} // namespace orvanel::platform
