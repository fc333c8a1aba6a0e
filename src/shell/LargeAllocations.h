// How the process's memory allocator treats the large blocks that a long list
// needs (its text, a pane's document, a sort's copies).
#pragma once

namespace orvanel::shell {

// Called once at start-up, before the first long list.
void reuseLargeAllocations();

} // namespace orvanel::shell
