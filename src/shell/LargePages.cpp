#include "shell/LargePages.h"

#include <cstdio>
#include <cstdlib>  // defines __GLIBC__ with glibc
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <gnu/libc-version.h>
#include <sys/auxv.h>
#include <unistd.h>
#endif

namespace orvanel::shell {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set for the second start only: what GLIBC_TUNABLES was before ("-" when unset, else "=" and the value).
constexpr const char* kBefore = "ORVANEL_TUNABLES_BEFORE";

bool systemGivesLargePagesOnRequestOnly()
{
    std::FILE* file = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
    if (!file)
        return false;
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    return read && std::strstr(line, "[madvise]") != nullptr;
}

bool allocatorKnowsLargePages()
{
    // The tunable came with glibc 2.35.
    int major = 0, minor = 0;
    return std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) == 2 && (major > 2 || (major == 2 && minor >= 35));
}

// Puts GLIBC_TUNABLES back as `before` (kBefore's form) recorded it.
void restoreTunables(const char* before)
{
    if (before[0] == '=')
        setenv(kTunables, before + 1, 1);
    else
        unsetenv(kTunables);
    unsetenv(kBefore);
}

} // namespace

void useLargePages(char* argv[])
{
    if (const char* before = std::getenv(kBefore)) {
        // The second start: the allocator has read its setting, and whatever
        // this program starts gets the user's own environment back.
        restoreTunables(before);
        return;
    }
    // A long list's text, its panes' documents and a sort's copies are tens of
    // megabytes each; faulting them in page by page costs more on some
    // machines than the command's own work. Where the system gives large
    // pages only to memory that asks for them, glibc's allocator asks only
    // when its setting says so, and it reads that setting once, as the
    // process starts: so the program starts itself once more, in place, with
    // the setting added. The user's own allocator settings are kept, and one
    // who set the large-page setting either way is not overruled.
    const char* tunables = std::getenv(kTunables);
    if ((tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) || getauxval(AT_SECURE) != 0
        || !allocatorKnowsLargePages() || !systemGivesLargePagesOnRequestOnly())
        return;
    const std::string before = tunables ? std::string("=") + tunables : std::string("-");
    const std::string with = tunables && *tunables ? std::string(tunables) + ":" + kHugePages : std::string(kHugePages);
    if (setenv(kBefore, before.c_str(), 1) == 0 && setenv(kTunables, with.c_str(), 1) == 0)
        execv("/proc/self/exe", argv);
    // Not started again: this process goes on as before, its environment as it was.
    restoreTunables(before.c_str());
}

#else

void useLargePages(char**) {}

#endif

} // namespace orvanel::shell
