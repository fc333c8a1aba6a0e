// The program's start-up asks for large pages for its heap where the system
// gives them on request only, and hands its environment on as it found it;
// the blocks a long list needs come from the heap, where freed ones are reused.
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct ProbeResult {
    QString tunables;
    bool marked = false;
    bool leftover = true;
    bool heap = false;
};

ProbeResult runProbe(const QString& tunables)
{
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("GLIBC_TUNABLES"));
    if (!tunables.isNull())
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), tunables);
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(ORVANEL_LARGE_PAGES_PROBE), {});
    ProbeResult result;
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return result;
    for (const QString& line : QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(' '), 1);
        if (line.startsWith(QLatin1String("tunables ")))
            result.tunables = value;
        else if (line.startsWith(QLatin1String("marked ")))
            result.marked = value == QLatin1String("1");
        else if (line.startsWith(QLatin1String("leftover ")))
            result.leftover = value == QLatin1String("1");
        else if (line.startsWith(QLatin1String("heap ")))
            result.heap = value == QLatin1String("1");
    }
    return result;
}

bool largePagesOnRequestOnly()
{
    QFile file(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("[madvise]");
}

} // namespace

TEST(LargePages, startUpSetsTheAllocatorUpForLongListsAndKeepsTheUsersSettings)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's allocator stands in for the C library's";
#endif
    struct Case {
        QString given;  // null: not set
        QString after;
        bool asked;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("-"), true},
        {QStringLiteral("glibc.malloc.arena_max=2"), QStringLiteral("glibc.malloc.arena_max=2"), true},
        {QStringLiteral("glibc.malloc.hugetlb=0"), QStringLiteral("glibc.malloc.hugetlb=0"), false},
    };
    const bool onRequest = largePagesOnRequestOnly();
    for (const Case& c : cases) {
        const ProbeResult result = runProbe(c.given);
        EXPECT_EQ(result.tunables, c.after) << qPrintable(c.given);
        EXPECT_FALSE(result.leftover) << qPrintable(c.given);
        EXPECT_TRUE(result.heap) << qPrintable(c.given);
        if (onRequest)
            EXPECT_EQ(result.marked, c.asked) << qPrintable(c.given);
    }
}
