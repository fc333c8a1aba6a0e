// The program's start-up asks for large pages for its heap where the system
// gives them on request only, and hands its environment on as it found it;
// it never starts itself again where that start would not be this program
// (under a tool, through the loader, with a sanitizer or a loaded library).
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/auxv.h>

namespace {

// How the probe is started: under a tool, with one variable set, or another probe.
struct Launch {
    // Command words put before the probe, such as valgrind and its options; when empty, the probe
    // runs by itself.
    QStringList tool;
    // One environment variable set on top of the cleaned environment, with the value below.
    QString variable;
    QString value;
    // Cases that test a sanitizer's runtime swap in a different probe binary here.
    QString probe = QStringLiteral(ORVANEL_LARGE_PAGES_PROBE);
};

struct ProbeResult {
    bool finished = false; // ran to its end and exited with 0
    // Counts "start" lines: 2 means the probe started itself again, 1 means it did not.
    int starts = 0;
    // The text after "tunables "; the cases expect "-" when the variable ends up unset.
    QString tunables;
    bool marked = false;
    // Starts true, so a probe that never prints a leftover line fails the checks that expect
    // false.
    bool leftover = true;
    QString name;
    QString errors;
};

ProbeResult runProbe(const QString& tunables, const Launch& launch = {})
{
    QProcess probe;
    // The four variables that steer restarting and loading are removed first, so the environment
    // the test runs in cannot change the outcome.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"GLIBC_TUNABLES", "ORVANEL_NO_RESTART", "LD_PRELOAD", "LD_AUDIT"})
        environment.remove(QString::fromLatin1(name));
    // A null string leaves GLIBC_TUNABLES unset; only a non-null one is inserted.
    if (!tunables.isNull())
        environment.insert(QStringLiteral("GLIBC_TUNABLES"), tunables);
    if (!launch.variable.isEmpty())
        environment.insert(launch.variable, launch.value);
    probe.setProcessEnvironment(environment);
    QStringList command = launch.tool;
    command << launch.probe;
    // takeFirst makes the first word the program and the rest its arguments; with no tool, that
    // word is the probe itself.
    probe.start(command.takeFirst(), command);
    ProbeResult result;
    result.finished =
        probe.waitForFinished(120000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    // Standard error and QProcess's own error text are joined, so a failed check can show why.
    result.errors = QString::fromLocal8Bit(probe.readAllStandardError()) + probe.errorString();
    for (const QString& line : QString::fromLatin1(probe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        // Everything after the first space, for example "glibc.malloc.arena_max=2" from "tunables
        // glibc.malloc.arena_max=2".
        const QString value = line.section(QLatin1Char(' '), 1);
        if (line == QLatin1String("start"))
            ++result.starts;
        else if (line.startsWith(QLatin1String("tunables ")))
            result.tunables = value;
        else if (line.startsWith(QLatin1String("marked ")))
            result.marked = value == QLatin1String("1");
        else if (line.startsWith(QLatin1String("leftover ")))
            result.leftover = value == QLatin1String("1");
        else if (line.startsWith(QLatin1String("name ")))
            result.name = value;
    }
    return result;
}

bool largePagesOnRequestOnly()
{
    QFile file(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
    // The bracketed word in this file is the mode the kernel uses; "[madvise]" means large pages
    // are given only when asked for.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("[madvise]");
}

// The dynamic loader that started this test, to start the probe by hand.
QString dynamicLoader()
{
    Dl_info info{};
    // AT_BASE is the loader's load address and is 0 when the program has no interpreter; dladdr
    // maps it to the loader's file name, and the result is empty if either step fails.
    const auto base = reinterpret_cast<const void*>(getauxval(AT_BASE));
    return base && dladdr(base, &info) && info.dli_fname ? QString::fromLocal8Bit(info.dli_fname) : QString();
}

#if defined(ORVANEL_SANITIZED_BUILD)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

} // namespace

TEST(LargePages, startUpSetsTheAllocatorUpForLongListsAndKeepsTheUsersSettings)
{
    // A sanitizer's runtime keeps the probe from starting again.
    struct Case {
        // Null leaves GLIBC_TUNABLES unset; any other string is passed as it is.
        QString given;     // null: not set
        QString noRestart; // ORVANEL_NO_RESTART; null: not set
        QString after;
        // Whether the probe is expected to ask for large pages; false when the user's own tunables
        // already set glibc.malloc.hugetlb.
        bool asked;
    };
    const Case cases[] = {
        {QString(), QString(), QStringLiteral("-"), true},
        {QStringLiteral("glibc.malloc.arena_max=2"), QString(), QStringLiteral("glibc.malloc.arena_max=2"), true},
        {QStringLiteral("glibc.malloc.hugetlb=0"), QString(), QStringLiteral("glibc.malloc.hugetlb=0"), false},
        {QString(), QStringLiteral("0"), QStringLiteral("-"), true},
    };
    const bool onRequest = largePagesOnRequestOnly();
    // The name ps and top show: the file's name, cut as the system cuts it.
    const QString name = QFileInfo(QStringLiteral(ORVANEL_LARGE_PAGES_PROBE)).fileName().left(15);
    for (const Case& c : cases) {
        Launch launch;
        if (!c.noRestart.isNull())
            launch = {.variable = QStringLiteral("ORVANEL_NO_RESTART"), .value = c.noRestart};
        const ProbeResult result = runProbe(c.given, launch);
        // The probe starts again only on an on-request system, for a case that asks, and in a
        // build without sanitizers; the fourth case shows that ORVANEL_NO_RESTART set to "0" does
        // not stop the restart.
        const bool startsAgain = onRequest && c.asked && !kSanitizedBuild;
        EXPECT_TRUE(result.finished) << qPrintable(c.given) << qPrintable(result.errors);
        EXPECT_EQ(result.starts, startsAgain ? 2 : 1) << qPrintable(c.given);
        // The user's settings come back unchanged, for example arena_max=2, and an unset variable
        // comes back as "-".
        EXPECT_EQ(result.tunables, c.after) << qPrintable(c.given);
        EXPECT_FALSE(result.leftover) << qPrintable(c.given);
        EXPECT_EQ(result.name, name) << qPrintable(c.given);
        // The marked flag is checked only where the system hands out large pages on request.
        if (onRequest)
            EXPECT_EQ(result.marked, startsAgain) << qPrintable(c.given);
    }
}

TEST(LargePages, startUpNeverStartsAgainWhereTheSecondStartWouldNotBeThisProgram)
{
    if (!largePagesOnRequestOnly())
        GTEST_SKIP() << "the system gives large pages without asking, or never: nothing starts again";
    if (kSanitizedBuild)
        GTEST_SKIP() << "every probe here has a sanitizer's runtime, which alone keeps it from starting again";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString library = QStringLiteral(ORVANEL_LARGE_PAGES_LIBRARY);
    struct Case {
        const char* what;
        Launch launch;
    };
    const Case cases[] = {
        {"the switch", {.variable = QStringLiteral("ORVANEL_NO_RESTART"), .value = QStringLiteral("1")}},
        {"the dynamic loader run by hand", {.tool = {dynamicLoader()}}},
        {"valgrind", {.tool = {QStringLiteral("valgrind"), QStringLiteral("-q")}}},
        {"heaptrack",
         {.tool = {QStringLiteral("heaptrack"), QStringLiteral("-o"), folder.filePath(QStringLiteral("probe"))}}},
        {"a tracer (strace)", {.tool = {QStringLiteral("strace"), QStringLiteral("-o"), QStringLiteral("/dev/null")}}},
        {"a preloaded library", {.variable = QStringLiteral("LD_PRELOAD"), .value = library}},
        {"an audit library", {.variable = QStringLiteral("LD_AUDIT"), .value = library}},
#if defined(ORVANEL_LARGE_PAGES_PROBE_ADDRESS)
        {"the address sanitizer's runtime", {.probe = QStringLiteral(ORVANEL_LARGE_PAGES_PROBE_ADDRESS)}},
#endif
#if defined(ORVANEL_LARGE_PAGES_PROBE_UNDEFINED)
        {"the undefined-behaviour sanitizer's runtime", {.probe = QStringLiteral(ORVANEL_LARGE_PAGES_PROBE_UNDEFINED)}},
#endif
    };
    for (const Case& c : cases) {
        // A missing tool counts as a failure rather than a skip, but the case still runs.
        if (!c.launch.tool.isEmpty())
            EXPECT_FALSE(QStandardPaths::findExecutable(c.launch.tool.first()).isEmpty())
                << c.what << ": not installed (scripts/install-deps.sh installs it)";
        const ProbeResult result = runProbe(QString(), c.launch);
        EXPECT_TRUE(result.finished) << c.what << ": " << qPrintable(result.errors);
        // Each way of starting must give exactly one start, with the tunables left unset.
        EXPECT_EQ(result.starts, 1) << c.what;
        EXPECT_EQ(result.tunables, QStringLiteral("-")) << c.what;
        EXPECT_FALSE(result.leftover) << c.what;
    }
}
