// Storing, listing, showing, retitling, deleting and emptying saved lists, and
// what the database does under a lock, a killed writer and awkward texts.
#include "documents/SavedLists.h"
#include "../support/DamagedSavedLists.h"
#include "../support/TempHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using namespace orvanel::documents;
using namespace orvanel::testing;

namespace {

// The key a store gave, read into id.
::testing::AssertionResult stored(const DatabaseResult<std::int64_t>& result, std::int64_t* id)
{
    // Turns a failed store into a gtest failure that carries the database's reason, so an ASSERT
    // shows why the store failed. The id is written only on success, so a failed store leaves the
    // caller's initial value in place.
    if (!result)
        return ::testing::AssertionFailure() << result.error().reason.toStdString();
    *id = *result;
    return ::testing::AssertionSuccess();
}

// The list a load found (or none), read into found.
::testing::AssertionResult loaded(const DatabaseResult<std::optional<savedlist>>& result,
                                  std::optional<savedlist>& found)
{
    // Resetting first means a failed load never leaves a list from an earlier call in found.
    found.reset();
    if (!result.ok())
        return ::testing::AssertionFailure() << result.error().reason.toStdString();
    // A successful load may still hold an empty optional, which means no row has that key. It is
    // not an error.
    found = *result;
    return ::testing::AssertionSuccess();
}

// Each test gets a fresh temporary home with the table already created. dbfile is the path that
// SetUp derived for the tests to open.
class SavedListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
        const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
        // A fatal failure in SetUp keeps gtest from running the test body, so no test runs against
        // a file without the table.
        ASSERT_TRUE(CreateTable(location).ok());
        dbfile = location.dbfile;
    }
    TempHome home;
    QString dbfile;
};

// The loop counts UTF-16 units. A code point above 0xFFFF adds two units, so the result can be one
// unit longer than length. For example, with 4999 units already there, a non-BMP draw gives 5001.
QString randomJunk(QRandomGenerator& random, int length)
{
    // Any code point but NUL and the surrogate halves, which are not characters.
    QString text;
    while (text.size() < length) {
        // The lower bound of 1 keeps NUL out. The exclusive upper bound 0x110000 allows every code
        // point up to 0x10FFFF.
        char32_t c = char32_t(random.bounded(1, 0x110000));
        // A surrogate draw adds nothing and the loop draws again, so the length is still reached.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        if (random.bounded(4) == 0)
            c = char32_t(random.bounded(1, 0x100)); // plenty of control characters and quotes
        // fromUcs4 turns a code point above 0xFFFF into a surrogate pair, which is two QChars.
        text += QString::fromUcs4(&c, 1);
    }
    return text;
}

} // namespace

TEST_F(SavedListsTest, listsNewestFirstAndKeysAreNeverGivenAgain)
{
    const SavedLists lists(dbfile);
    std::int64_t a = 0, b = 0, c = 0;
    ASSERT_TRUE(stored(lists.store(QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("u1"), QStringLiteral("s1"),
                                   QStringLiteral("one")),
                       &a));
    ASSERT_TRUE(stored(lists.store(QStringLiteral("2026-01-02 10:00:00"), QStringLiteral("u2"), QStringLiteral("s2"),
                                   QStringLiteral("two")),
                       &b));
    // b is the highest key when it is removed. A plain SQLite rowid table would hand that key out
    // again on the next insert, so c > b shows that keys are not reused.
    ASSERT_TRUE(lists.remove(b).ok());
    ASSERT_TRUE(stored(lists.store(QStringLiteral("2026-01-03 10:00:00"), QStringLiteral("u3"), QStringLiteral("s3"),
                                   QStringLiteral("three")),
                       &c));
    EXPECT_GT(c, b);

    std::vector<SavedListRow> rows;
    ASSERT_TRUE(lists.list(rows).ok());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].id, c);
    EXPECT_EQ(rows[0].title, QStringLiteral("three"));
    EXPECT_EQ(rows[0].DateStamp, QStringLiteral("2026-01-03 10:00:00"));
    EXPECT_EQ(rows[1].id, a);

    // After empty() the table has no rows at all. The later check d > c shows that keys keep
    // climbing even then.
    ASSERT_TRUE(lists.empty().ok());
    ASSERT_TRUE(lists.list(rows).ok());
    EXPECT_TRUE(rows.empty());
    std::int64_t d = 0;
    // The DateStamp "x" is accepted. Only the order of the keys is checked here.
    ASSERT_TRUE(
        stored(lists.store(QStringLiteral("x"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t")), &d));
    EXPECT_GT(d, c) << "emptying does not hand out old keys again";
}

TEST_F(SavedListsTest, aNewFileHasLargePagesAFileMadeBeforeKeepsItsOwn)
{
    // sqlitePageSize reads the page size from the file's header bytes. The file that CreateTable
    // made in SetUp has 65536-byte pages.
    EXPECT_EQ(sqlitePageSize(fileBytes(dbfile)), 65536);

    // A file made with SQLite's default pages, its table already there, is
    // used as it is: its lists stay, and new ones are stored and read back.
    const DatabaseLocation older = databaseLocation(home.path() + QStringLiteral("/older"), home.bundleContents());
    // The older.fx folder is made before the connection creates the file in the older location.
    ASSERT_TRUE(QDir().mkpath(older.fx));
    {
        Connection connection(older.dbfile);
        ASSERT_TRUE(connection.create().ok());
        ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA page_size = 4096")).ok());
        // The same createstatement is used, so CreateTable later finds the table already there.
        ASSERT_TRUE(connection.execute(QString::fromLatin1(createstatement)).ok());
        ASSERT_TRUE(
            connection
                .execute(QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) VALUES (?, ?, ?, ?)"),
                         {QStringLiteral("2026-01-01 10:00:00"), QStringLiteral("b\na"), QStringLiteral("a\nb"),
                          QStringLiteral("old")})
                .ok());
    }
    // This confirms the file really has 4096-byte pages before CreateTable runs. The last check
    // then shows that CreateTable and the store left them alone.
    ASSERT_EQ(sqlitePageSize(fileBytes(older.dbfile)), 4096);
    ASSERT_TRUE(CreateTable(older).ok());
    const SavedLists lists(older.dbfile);
    // "entry\n" repeated 100000 times is 600000 characters, far beyond one 4096-byte page, so the
    // stored row must spill over many pages.
    const QString longList = QStringLiteral("entry\n").repeated(100000);
    ASSERT_TRUE(lists.store(QStringLiteral("2026-01-02 10:00:00"), longList, longList, QStringLiteral("new")).ok());
    std::vector<SavedListRow> rows;
    ASSERT_TRUE(lists.list(rows).ok());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, QStringLiteral("new"));
    EXPECT_EQ(rows[1].title, QStringLiteral("old"));
    std::optional<savedlist> found;
    ASSERT_TRUE(loaded(lists.load(rows[0].id), found));
    ASSERT_TRUE(found);
    // Using == inside EXPECT_TRUE keeps gtest from printing two 600000-character values on a
    // mismatch.
    EXPECT_TRUE(found->unsorted == longList);
    EXPECT_EQ(sqlitePageSize(fileBytes(older.dbfile)), 4096);
}

TEST_F(SavedListsTest, retitleChangesOnlyThatRowAndFailsForAMissingRow)
{
    const SavedLists lists(dbfile);
    std::int64_t a = 0, b = 0;
    ASSERT_TRUE(stored(
        lists.store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("first")), &a));
    ASSERT_TRUE(stored(
        lists.store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("second")), &b));
    // The title holds both kinds of quote, a statement end and a comment marker. If it comes back
    // unchanged, it was stored as a value, and the table still exists.
    const QString title = QStringLiteral("Bob's \"list\"'; DROP TABLE mateal; --");
    ASSERT_TRUE(lists.retitle(a, title).ok());
    // An empty QString is accepted as a title and read back as empty.
    ASSERT_TRUE(lists.retitle(b, QString()).ok()) << "an empty title may be stored";
    std::optional<savedlist> found;
    ASSERT_TRUE(loaded(lists.load(a), found));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->title, title);
    ASSERT_TRUE(loaded(lists.load(b), found));
    EXPECT_EQ(found->title, QString());

    // Retitling a key that has no row reports Failed. The load that follows confirms that no row
    // was created for it.
    const DatabaseResult<> gone = lists.retitle(a + 100, QStringLiteral("x"));
    EXPECT_EQ(statusOf(gone), Status::Failed);
    ASSERT_TRUE(loaded(lists.load(a + 100), found));
    EXPECT_FALSE(found);
}

TEST_F(SavedListsTest, awkwardTextsRoundTripExactly)
{
    // A fixed seed gives the same random texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    const QString nonBmp = QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\x9D\x84\x9E \xF0\xA0\x80\x80 caf\xC3\xA9");
    const QString quotes = QStringLiteral("it's \"quoted\" '' \\ ` %s ? :name @x $1");
    QString big;
    // The string grows to 10 * 1024 * 1024 UTF-16 units. Reserving that much up front avoids
    // repeated reallocation in the loop below.
    big.reserve(10 * 1024 * 1024 + 64);
    while (big.size() < 10 * 1024 * 1024)
        big += QStringLiteral("Entry number %1 with \xE9\xE8 and \xF0\x9F\x8E\x89\r\n").arg(big.size());
    // A single pass through UTF-8 puts the expected value in the form a UTF-8 round trip gives
    // back.
    big = QString::fromUtf8(big.toUtf8());

    struct Case {
        QString unsorted, sorted, title;
    };
    // The cases include an empty unsorted text, a sorted text of whitespace only, and a title with
    // spaces at both ends. These check that nothing is trimmed or dropped.
    const Case cases[] = {
        {quotes, nonBmp, quotes + nonBmp},
        {randomJunk(random, 5000), randomJunk(random, 5000), randomJunk(random, 200)},
        {big, big + QStringLiteral("\n"), QStringLiteral("big")},
        {QString(), QStringLiteral("\r\n\r\n  \t"), QStringLiteral("   spaced   ")},
        // A U+FEFF in front is a character, not a byte-order mark.
        {QStringView(u"\uFEFFpear\n").toString(), QStringView(u"\uFEFFPEAR\n").toString(),
         QStringView(u"\uFEFFFruit").toString()},
    };
    const SavedLists lists(dbfile);
    // Rows pile up in the same table across the cases, so each check looks up the key that was
    // just stored.
    for (const Case& c : cases) {
        std::int64_t id = 0;
        ASSERT_TRUE(stored(lists.store(QStringLiteral("2026-12-14 05:00:00"), c.unsorted, c.sorted, c.title), &id));
        std::optional<savedlist> found;
        ASSERT_TRUE(loaded(lists.load(id), found));
        ASSERT_TRUE(found);
        EXPECT_TRUE(found->unsorted == c.unsorted);
        EXPECT_TRUE(found->sorted == c.sorted);
        EXPECT_EQ(found->title, c.title);
        std::vector<SavedListRow> rows;
        ASSERT_TRUE(lists.list(rows).ok());
        ASSERT_FALSE(rows.empty());
        // Every case uses the same DateStamp, so this expects the row with the highest key to come
        // first.
        EXPECT_EQ(rows.front().title, c.title);
    }
}

TEST_F(SavedListsTest, storingWaitsForAWriteLockThenFailsClearlyNothingLost)
{
    // 300 is the busy timeout. The elapsed check below asks for at least 250 ms, leaving room for
    // timer slack.
    const SavedLists lists(dbfile, 300);
    std::int64_t before = 0;
    ASSERT_TRUE(
        stored(lists.store(QStringLiteral("d"), QStringLiteral("kept"), QStringLiteral("kept"), QStringLiteral("kept")),
               &before));

    // The holder's own timeout is 0, so it never waits.
    Connection holder(dbfile, 0);
    ASSERT_TRUE(holder.open());
    // BEGIN IMMEDIATE takes the write lock at once. The uncommitted insert keeps the lock held
    // until commit.
    ASSERT_TRUE(holder.execute(QStringLiteral("BEGIN IMMEDIATE")));
    ASSERT_TRUE(holder.execute(
        QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) VALUES ('h', 'h', 'h', 'holder')")));

    QElapsedTimer timer;
    timer.start();
    const DatabaseResult<std::int64_t> blocked =
        lists.store(QStringLiteral("d"), QStringLiteral("new"), QStringLiteral("new"), QStringLiteral("new"));
    EXPECT_GE(timer.elapsed(), 250) << "the store waits for the busy timeout before giving up";
    // Busy, rather than Failed or Damaged, lets callers tell a held lock apart from other errors.
    ASSERT_EQ(statusOf(blocked), Status::Busy);
    EXPECT_FALSE(blocked.error().reason.isEmpty());
    // Retitling and emptying are refused with Busy in the same way while the lock is held.
    EXPECT_EQ(statusOf(lists.retitle(before, QStringLiteral("x"))), Status::Busy);
    EXPECT_EQ(statusOf(lists.empty()), Status::Busy);

    // Reading goes on while the other connection writes.
    std::vector<SavedListRow> rows;
    // Only the committed "kept" row is seen. The holder's uncommitted insert is not visible to
    // this reader.
    ASSERT_TRUE(lists.list(rows).ok());
    EXPECT_EQ(rows.size(), 1u);

    // After the commit and close the lock is gone, and the same store succeeds.
    ASSERT_TRUE(holder.commit());
    holder.close();
    ASSERT_TRUE(
        lists.store(QStringLiteral("d"), QStringLiteral("new"), QStringLiteral("new"), QStringLiteral("new")).ok());
    ASSERT_TRUE(lists.list(rows).ok());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].title, QStringLiteral("new"));
    // The holder's row has DateStamp "h", which sorts after "d", yet it is listed between the two
    // "d" rows. The list therefore follows the key, newest first, and not the stamp text.
    EXPECT_EQ(rows[1].title, QStringLiteral("holder"));
    EXPECT_EQ(rows[2].title, QStringLiteral("kept"));
}

namespace {

// The text is "<which> list <index> " repeated 200 + index % 50 times. For example, index 3 and
// "u" give "u list 3 " (9 characters) repeated 203 times, which is 1827 characters.
QString killTestText(int index, const char* which)
{
    // Big enough that a store spans several pages and the journal.
    return QStringLiteral("%1 list %2 ").arg(QLatin1String(which)).arg(index).repeated(200 + index % 50);
}

} // namespace

TEST_F(SavedListsTest, killedWriterLeavesEveryReturnedStoreIntact)
{
    // Inside this test, the name stored refers to this map and hides the stored() helper.
    std::map<std::int64_t, int> stored; // id -> index, for every store that returned
    int nextIndex = 0;
    for (int round = 0; round < 6; ++round) {
        int fds[2];
        // The pipe is made before the fork so that both processes share it. The child writes to it
        // and the parent reads.
        ASSERT_EQ(pipe(fds), 0);
        const int firstIndex = nextIndex;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never goes back to gtest. It stores lists until it is killed. It ends through
        // _exit, which skips exit handlers and static destructors: code 3 means a store failed and
        // code 4 means a pipe write failed.
        if (child == 0) {
            close(fds[0]);
            const SavedLists lists(dbfile);
            for (int index = firstIndex;; ++index) {
                const DatabaseResult<std::int64_t> id =
                    lists.store(QStringLiteral("2026-12-14"), killTestText(index, "u"), killTestText(index, "s"),
                                QStringLiteral("title %1").arg(index));
                if (!id)
                    _exit(3);
                char line[64];
                // A line "id index\n" is written only after a store has returned its key. Every id
                // the parent sees is therefore one the writer was told is stored.
                const int length = std::snprintf(line, sizeof line, "%lld %d\n", static_cast<long long>(*id), index);
                // POSIX makes pipe writes of up to PIPE_BUF bytes atomic, and a line here is at
                // most 64 bytes, so the parent never sees half a line.
                if (write(fds[1], line, size_t(length)) != length)
                    _exit(4);
            }
        }
        // The parent closes its copy of the write end. Without this, the final drain would never
        // see end of file and would block.
        close(fds[1]);
        // Wait until it has stored a few lists, then kill it at an arbitrary moment.
        QByteArray reported;
        char buffer[4096];
        ssize_t got;
        // The wait ends once three lines have arrived, or when read returns 0 or an error because
        // the child died early.
        while (reported.count('\n') < 3 && (got = read(fds[0], buffer, sizeof buffer)) > 0)
            reported.append(buffer, got);
        // A random sleep of under 60 ms makes the kill land at a different point in a store each
        // round.
        usleep(useconds_t(QRandomGenerator::global()->bounded(60000)));
        // SIGKILL cannot be caught, so the child gets no chance to finish or roll back a
        // transaction.
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // WEXITSTATUS means something only if the child exited by itself, which would show 3 or 4.
        EXPECT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);
        while ((got = read(fds[0], buffer, sizeof buffer)) > 0)
            reported.append(buffer, got);
        close(fds[0]);
        // Splitting leaves an empty piece after the last newline. It fails the two-part check and
        // is skipped.
        for (const QByteArray& line : reported.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            stored[parts[0].toLongLong()] = parts[1].toInt();
        }
        // Each round's indices, and so its texts, start 100000 above the last round's start,
        // whatever number was stored.
        nextIndex = firstIndex + 100000;
    }
    // Six rounds with at least three lines each give 18 or more. A shortfall means some round
    // ended before its three stores.
    ASSERT_GE(stored.size(), 18u);

    {
        Connection check(dbfile);
        ASSERT_TRUE(check.open());
        // integrity_check returns a single row with "ok" when it finds no damage.
        Query integrity = check.query(QStringLiteral("PRAGMA integrity_check"));
        ASSERT_TRUE(integrity.next());
        EXPECT_EQ(integrity.text(0), QStringLiteral("ok"));
    }

    const SavedLists lists(dbfile);
    // Only stores that were reported are checked. A store that was running when the child was
    // killed may or may not be there.
    for (const auto& [id, index] : stored) {
        std::optional<savedlist> found;
        ASSERT_TRUE(loaded(lists.load(id), found));
        ASSERT_TRUE(found) << "list " << id << " was reported stored but is gone";
        EXPECT_TRUE(found->unsorted == killTestText(index, "u"));
        EXPECT_TRUE(found->sorted == killTestText(index, "s"));
        EXPECT_EQ(found->title, QStringLiteral("title %1").arg(index));
    }
    // The database still takes new lists after the kills.
    EXPECT_TRUE(
        lists.store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("after")).ok());
}

TEST_F(SavedListsTest, damagedPageIsReportedWhatCouldBeReadIsListedNothingMoreIsWritten)
{
    struct Case {
        const char* what;
        bool rootPage;
    };
    const Case cases[] = {{"a leaf page in the middle", false}, {"the table's root page", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is named after the case, so each case gets its own database.
        const QString folder = home.path() + QStringLiteral("/") + QString::fromLatin1(c.what);
        const DatabaseLocation location = databaseLocation(folder, home.bundleContents());
        ASSERT_TRUE(CreateTable(location).ok());
        const QString file = location.dbfile;
        // The checks below expect keys 1 to 40, titled "list 1" to "list 40".
        ASSERT_TRUE(storeFortyLists(file));
        ASSERT_TRUE(damageMatealPage(file, c.rootPage ? DamagedPage::Root : DamagedPage::MiddleLeaf));
        // The damaged bytes are captured before any SavedLists call. The last check compares
        // against them to show that nothing was written.
        const QByteArray damaged = fileBytes(file);

        const SavedLists lists(file);
        std::vector<SavedListRow> rows;
        const DatabaseResult<> listed = lists.list(rows);
        // The listing reports Damaged, yet rows keeps whatever could be read before the damage.
        ASSERT_EQ(statusOf(listed), Status::Damaged);
        EXPECT_TRUE(listed.error().reason.contains(QStringLiteral("malformed"))) << listed.error().reason.toStdString();
        if (c.rootPage) {
            // With the root page damaged, no row can be reached.
            EXPECT_TRUE(rows.empty());
        } else {
            // Newest first up to the damaged page.
            ASSERT_GT(rows.size(), 0u);
            ASSERT_LT(rows.size(), 40u);
            for (size_t i = 0; i < rows.size(); ++i) {
                // The rows count down from the newest key. For example, 12 rows means keys 40 down
                // to 29 were read before the damaged leaf.
                EXPECT_EQ(rows[i].id, std::int64_t(40 - i));
                EXPECT_EQ(rows[i].title, QStringLiteral("list %1").arg(40 - i));
            }
            std::optional<savedlist> shown;
            ASSERT_TRUE(loaded(lists.load(rows[0].id), shown)) << "a list that can be read is still shown";
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->title, QStringLiteral("list 40"));
        }

        // SQLite would take these beside the damaged page; they are refused instead.
        bool built = false;
        // This store overload takes a function that builds the list. built staying false shows the
        // list is not even built once the damage is known.
        const DatabaseResult<std::int64_t> storedList = lists.store([&] {
            built = true;
            return NewList{};
        });
        ASSERT_EQ(statusOf(storedList), Status::Damaged);
        // The store is refused with the same reason the listing reported.
        EXPECT_EQ(storedList.error().reason, listed.error().reason);
        EXPECT_FALSE(built);
        // In the leaf case, key 40 can be read (it is listed first), yet removing it is still
        // refused.
        EXPECT_EQ(statusOf(lists.remove(40)), Status::Damaged);
        EXPECT_EQ(statusOf(lists.retitle(40, QStringLiteral("x"))), Status::Damaged);
        EXPECT_EQ(statusOf(lists.empty()), Status::Damaged);
        EXPECT_TRUE(fileBytes(file) == damaged) << "the damaged file is left exactly as it was";
    }
}
