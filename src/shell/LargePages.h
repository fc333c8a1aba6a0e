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

// Called next: the allocator keeps the memory a long list's copies free
// again, for the next command to reuse, instead of handing each block past
// 32 MB back to the system and getting it anew, zeroed page by page.
void keepFreedMemory();

} // namespace orvanel::shell
