// The benchmark driver sort_file, run as a child process under a limit on its
// address space: wherever memory runs out, in reading, decoding, sorting or
// writing, it ends as the engine ends a sort that did not fit, never with an
// uncaught exception.
#include "sorting/SortMessages.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

struct ChildRun {
    bool crashed = false;
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// sort_file with the benchmark's options (none when list is empty), its
// address space limited to limitBytes (0: no limit).
ChildRun runSortFile(const QString& list, rlim_t limitBytes)
{
    QProcess process;
    process.setProgram(QStringLiteral(ORVANEL_SORT_FILE));
    if (!list.isEmpty())
        process.setArguments({QStringLiteral("--addalphaheader=1"), QStringLiteral("--addindexno=1"),
                              QStringLiteral("--checkdups=1"), list});
    process.setChildProcessModifier([limitBytes] {
        if (limitBytes) {
            const rlimit limit{limitBytes, limitBytes};
            ::setrlimit(RLIMIT_AS, &limit);
        }
    });
    process.start();
    process.waitForFinished(120000);
    ChildRun run;
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The least address space, to a quarter megabyte, in which the driver starts
// and answers a missing file name with its usage.
rlim_t leastToStart()
{
    constexpr rlim_t step = 256 * 1024;
    rlim_t low = 0;                   // too little
    rlim_t high = 1024 * 1024 * 1024; // enough
    while (high - low > step) {
        const rlim_t middle = low + (high - low) / 2;
        const ChildRun run = runSortFile(QString(), middle);
        if (!run.crashed && run.status == 2)
            high = middle;
        else
            low = middle;
    }
    return high;
}

} // namespace

TEST(SortFile, memoryThatRunsOutAnywhereEndsWithTheEnginesMessageAndStatusOne)
{
    QTemporaryDir folder;
    const QString list = folder.filePath(QStringLiteral("list.txt"));
    {
        QFile file(list);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text;
        for (int i = 0; i < 200000; ++i)
            text += QStringLiteral("The Entry %1 é\n").arg(i * 7919 % 150000).toUtf8();
        file.write(text);
    }
    const ChildRun whole = runSortFile(list, 0);
    ASSERT_FALSE(whole.crashed);
    ASSERT_EQ(whole.status, 0) << whole.err.constData();
    const QByteArray outOfMemory = "sort_file: " + orvanel::sorting::messages::sortOutOfMemory().toUtf8() + '\n';

    // A megabyte at a time from the least in which it starts: memory runs out
    // in reading and decoding first, then in the sort. (Closer to what the
    // sort needs, a run takes seconds: the allocator tries again and again to
    // map room for each thread.)
    constexpr rlim_t megabyte = 1024 * 1024;
    const rlim_t least = leastToStart();
    int failures = 0;
    for (rlim_t limit = least; limit < least + 32 * megabyte; limit += megabyte) {
        SCOPED_TRACE(testing::Message() << "address space " << limit / 1024 << " KB");
        const ChildRun run = runSortFile(list, limit);
        ASSERT_FALSE(run.crashed) << run.err.constData();
        if (run.status == 0) {
            EXPECT_TRUE(run.out == whole.out);
            EXPECT_EQ(run.err, whole.err);
            continue;
        }
        ++failures;
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.endsWith(outOfMemory)) << run.err.constData();
    }
    EXPECT_GT(failures, 0);
}
