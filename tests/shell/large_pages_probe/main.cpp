// Starts as the program does, then reports the allocator setting its
// environment holds, whether a large block it maps is marked for large pages
// and the name the system shows for it. Each start prints "start" first, so
// the test can count them.
#include "shell/LargePages.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool markedForLargePages(const void* address)
{
    std::FILE* maps = std::fopen("/proc/self/smaps", "r");
    if (!maps)
        return false;
    const auto at = reinterpret_cast<unsigned long>(address);
    bool inside = false, marked = false;
    char line[512];
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long from = 0, to = 0;
        if (std::sscanf(line, "%lx-%lx ", &from, &to) == 2)
            inside = from <= at && at < to;
        else if (inside && std::strncmp(line, "VmFlags:", 8) == 0)
            marked = std::strstr(line, " hg") != nullptr;
    }
    std::fclose(maps);
    return marked;
}

} // namespace

int main(int, char* argv[])
{
    std::printf("start\n");
    std::fflush(stdout);
    orvanel::shell::useLargePages(argv);
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    constexpr std::size_t size = 64u << 20;
    auto* block = static_cast<char*>(std::malloc(size));
    std::memset(block, 1, size);
    std::printf("tunables %s\nmarked %d\nleftover %d\n", tunables ? tunables : "-",
                markedForLargePages(block + size / 2), std::getenv("ORVANEL_TUNABLES_BEFORE") != nullptr);
    std::free(block);
    char name[32] = {};
    if (std::FILE* comm = std::fopen("/proc/self/comm", "r")) {
        if (std::fgets(name, sizeof name, comm))
            name[std::strcspn(name, "\n")] = '\0';
        std::fclose(comm);
    }
    std::printf("name %s\n", name);
    return 0;
}
