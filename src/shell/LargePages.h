// Start-up step that lets the memory allocator back the process's heap with
// large pages where the system offers them only to programs that ask.
#pragma once

namespace orvanel::shell {

// Called first in main, before any thread starts. May start the program
// again in place of this process (same arguments), at most once, and only
// where that start would be this program as it was started now: never under
// a profiler, a debugger, the dynamic loader run by hand, a sanitizer or a
// preloaded library, nor with ORVANEL_NO_RESTART set (to anything but "0").
// Returns when the process is to go on as it is.
void useLargePages(char* argv[]);

} // namespace orvanel::shell
