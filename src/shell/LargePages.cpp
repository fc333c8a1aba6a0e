#include "shell/LargePages.h"

#include <cstdio>
#include <cstdlib> // defines __GLIBC__ with glibc
#include <cstring>
#include <string>

#if defined(__linux__) && defined(__GLIBC__)
#include <dlfcn.h>
#include <gnu/lib-names.h>
#include <gnu/libc-version.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace orvanel::shell {

#if defined(__linux__) && defined(__GLIBC__)

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kHugePages = "glibc.malloc.hugetlb=1";
// Set for the second start only: what GLIBC_TUNABLES was before ("-" when unset, else "=" and the value).
constexpr const char* kBefore = "ORVANEL_TUNABLES_BEFORE";
// The one switch that keeps the program from starting again (README, "How to profile").
constexpr const char* kNoRestart = "ORVANEL_NO_RESTART";

bool isSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool turnedOff()
{
    const char* value = std::getenv(kNoRestart);
    return value && *value && std::strcmp(value, "0") != 0;
}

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
    return std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) == 2
           && (major > 2 || (major == 2 && minor >= 35));
}

// The file the kernel started for this process: what starting /proc/self/exe starts.
std::string startedFile()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 && length < ssize_t(sizeof path) ? std::string(path, std::size_t(length)) : std::string();
}

// The file mapped at `address`, as /proc/self/maps names it (empty if none).
std::string fileMappedAt(const void* address)
{
    std::FILE* maps = std::fopen("/proc/self/maps", "r");
    if (!maps)
        return {};
    const auto at = reinterpret_cast<unsigned long>(address);
    std::string file;
    char* line = nullptr;
    std::size_t capacity = 0;
    ssize_t length = 0;
    while (file.empty() && (length = getline(&line, &capacity, maps)) > 0) {
        if (line[length - 1] == '\n')
            line[--length] = '\0';
        unsigned long from = 0, to = 0;
        int name = 0;
        if (std::sscanf(line, "%lx-%lx %*s %*s %*s %*s %n", &from, &to, &name) >= 2 && name > 0 && from <= at
            && at < to)
            file.assign(line + name, std::size_t(length - name));
    }
    std::free(line);
    std::fclose(maps);
    return file;
}

// The file the dynamic loader loaded this program from.
std::string programFile()
{
    const void* headers = nullptr;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* found) {
            *static_cast<const void**>(found) = info->dlpi_phdr;
            return 1; // the first object is the program itself
        },
        &headers);
    return headers ? fileMappedAt(headers) : std::string();
}

// The allocator setting is for the C library's malloc; a tool that brings its
// own (heaptrack, which also takes itself out of LD_PRELOAD once loaded; a
// sanitizer) would not be loaded again by a second start, or would ignore it.
bool allocatorIsTheCLibrarys()
{
    void* library = dlopen(LIBC_SO, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return false;
    const bool same = dlsym(library, "malloc") == dlsym(RTLD_DEFAULT, "malloc");
    dlclose(library);
    return same;
}

bool sanitizerRuntimeLoaded()
{
    // Every sanitizer's runtime (address, undefined behaviour, thread, memory,
    // leak) carries the common interface, this call included.
    return dlsym(RTLD_DEFAULT, "__sanitizer_set_report_path") != nullptr;
}

bool traced()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return true;
    char line[256];
    long tracer = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "TracerPid: %ld", &tracer) == 1)
            break;
    std::fclose(status);
    return tracer != 0;
}

// Whether starting /proc/self/exe again, as it is, would start this program
// as the user started it now. Tools that run the program do not expect it to
// start twice, and some are lost on the way: under valgrind the kernel's
// /proc/self/exe is valgrind's tool, which refuses to run alone; `ld.so orvanel`
// would start the loader with no program; heaptrack takes itself out of
// LD_PRELOAD once loaded, so the second start would go unrecorded.
bool aSecondStartWouldBeThisOne()
{
    return !isSet("LD_PRELOAD")              // valgrind (whose readlink shows the program), preloaded tools
           && !isSet("LD_AUDIT")             // audit libraries: sotruss, latrace
           && !traced()                      // a debugger, strace
           && startedFile() == programFile() // the loader run by hand
           && allocatorIsTheCLibrarys()      // heaptrack, a sanitizer, a preloaded allocator
           && !sanitizerRuntimeLoaded();     // the undefined-behaviour sanitizer and the rest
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
        // this program starts gets the user's own environment back. Started
        // through /proc/self/exe the process is named "exe"; ps, top, killall
        // and perf should show the name it was started by.
        restoreTunables(before);
        if (argv[0] && *argv[0]) {
            const char* slash = std::strrchr(argv[0], '/');
            prctl(PR_SET_NAME, slash ? slash + 1 : argv[0]);
        }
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
    if (turnedOff() || (tunables && std::strstr(tunables, "glibc.malloc.hugetlb")) || getauxval(AT_SECURE) != 0
        || !allocatorKnowsLargePages() || !systemGivesLargePagesOnRequestOnly() || !aSecondStartWouldBeThisOne())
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
