// A library that only gets loaded: the large-page test names it in LD_PRELOAD
// and LD_AUDIT, where a profiler would name its own.
#include <link.h>

extern "C" unsigned int la_version(unsigned int) { return LAV_CURRENT; }
