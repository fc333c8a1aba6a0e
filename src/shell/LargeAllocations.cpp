#include "shell/LargeAllocations.h"

#include <cstdlib>  // defines __GLIBC__ with glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orvanel::shell {

void reuseLargeAllocations()
{
#if defined(__GLIBC__)
    // Every command on a long list frees blocks of tens of megabytes and asks
    // for blocks of the same size again (the text read, a pane's document, the
    // sorted copy). By default glibc gives each such block its own mapping and
    // returns it to the system when freed, so the next one is faulted in page
    // by page anew; on some machines that costs more than the command's own
    // work. Served from the heap, and the heap not trimmed below this much,
    // the pages already faulted in are used again. The resident high-water
    // mark stays what the largest command needs.
    constexpr int kLargestHeapBlock = 32 * 1024 * 1024;  // the most glibc allows
    constexpr int kKeptFreeMemory = 256 * 1024 * 1024;
    constexpr int kHeapGrowth = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, kKeptFreeMemory);
    mallopt(M_TOP_PAD, kHeapGrowth);
#endif
}

} // namespace orvanel::shell
