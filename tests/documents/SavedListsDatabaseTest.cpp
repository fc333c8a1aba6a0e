// The database file's location, creation and connection rules.
#include "documents/SavedListsDatabase.h"
#include "../support/FileBytes.h"
#include "../support/TempHome.h"
#include "documents/SavedLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace orvanel::documents;
using orvanel::testing::fileBytes;
using orvanel::testing::TempHome;
using orvanel::testing::writeFileBytes;

namespace {

// Info.plist inside the contents folder that TempHome sets up.
QString plistPath(const TempHome& home) { return home.bundleContents() + QStringLiteral("/Info.plist"); }

} // namespace

TEST(CreateStatement, isTheExactTableDefinition)
{
    const QString statement = QString::fromLatin1(createstatement);
    // The exact length and the absence of tabs are checked because SQLite keeps a CREATE statement
    // in sqlite_master just as it was written, and the stored text is compared with
    // createstatement after a table is created.
    EXPECT_EQ(statement.size(), 245);
    EXPECT_FALSE(statement.contains(QLatin1Char('\t')));
    EXPECT_TRUE(statement.startsWith(
        QStringLiteral("CREATE TABLE mateal (     id        INTEGER  PRIMARY KEY AUTOINCREMENT ")));
    EXPECT_TRUE(statement.endsWith(QStringLiteral("title     VARCHAR  DEFAULT Untitled )")));

    // Every word and the run of spaces after it, as files of earlier versions hold it.
    struct Gap {
        const char* word;
        int spaces;
    };
    const Gap gaps[] = {
        {"CREATE", 1},    {"TABLE", 1},     {"mateal", 1},         {"(", 5},        {"id", 8},     {"INTEGER", 2},
        {"PRIMARY", 1},   {"KEY", 1},       {"AUTOINCREMENT", 24}, {"UNIQUE", 24},  {"NOT", 1},    {"NULL,", 5},
        {"DateStamp", 1}, {"DATETIME,", 5}, {"unsorted", 2},       {"VARCHAR,", 5}, {"sorted", 4}, {"VARCHAR,", 5},
        {"title", 5},     {"VARCHAR", 2},   {"DEFAULT", 1},        {"Untitled", 1}, {")", 0},
    };
    // Rebuilding the statement word by word with its exact runs of spaces means any change in
    // spacing, even one space, fails the test.
    QString rebuilt;
    for (const Gap& gap : gaps)
        rebuilt += QString::fromLatin1(gap.word) + QString(gap.spaces, QLatin1Char(' '));
    EXPECT_EQ(statement, rebuilt);
}

TEST(GetBundleId, readsTheLineAfterTheKey)
{
    struct Case {
        const char* plist;
        const char* expected;
    };
    // getbundleid finds the key line ignoring case, whatever the line ends (LF, CR LF or CR
    // alone), and trims the next line before taking the text between the string tags. A value on
    // the key's own line, a different key, a missing next line or an empty string all give "Not
    // Found".
    const Case cases[] = {
        {"<dict>\n<key>CFBundleIdentifier</key>\n<string>com.pellacor.orvanel</string>\n</dict>\n",
         "com.pellacor.orvanel"},
        {"<dict>\r\n\t<KEY>cfbundleidentifier</KEY>  \r\n   <string>x.y.z</string>   \r\n", "x.y.z"},
        {"<dict>\r<key>CFBundleIdentifier</key>\r<string>a.b</string>\r", "a.b"},
        {"<key>CFBundleIdentifier</key><string>same.line</string>\n", "Not Found"},
        {"<key>CFBundleName</key>\n<string>Orvanel</string>\n", "Not Found"},
        {"<key>CFBundleIdentifier</key>\n", "Not Found"},
        {"<key>CFBundleIdentifier</key>\n<string></string>\n", "Not Found"},
        {"", "Not Found"},
    };
    for (const Case& c : cases) {
        TempHome home;
        ASSERT_TRUE(writeFileBytes(plistPath(home), QByteArray(c.plist)));
        EXPECT_EQ(getbundleid(home.bundleContents()), QString::fromUtf8(c.expected)) << c.plist;
    }
}

TEST(GetBundleId, missingFileGivesNotFound)
{
    TempHome home;
    EXPECT_EQ(getbundleid(home.bundleContents()), QStringLiteral("Not Found"));
    // A missing Info.plist, or a contents folder that does not exist, also gives "Not Found" and
    // no error.
    EXPECT_EQ(getbundleid(home.path() + QStringLiteral("/nowhere")), QStringLiteral("Not Found"));
}

TEST(FolderRule, identifierCannotLeaveTheApplicationDataFolder)
{
    // An identifier that is empty, "." or "..", or that holds a slash or backslash, is refused as
    // "Not Found".
    for (const char* id : {"/", "..", ".", "", "../../etc", "a/b", "a\\b", "/tmp/x"})
        EXPECT_EQ(databaseFolderName(QString::fromUtf8(id)), QStringLiteral("Not Found")) << id;
    EXPECT_EQ(databaseFolderName(QStringLiteral("com.pellacor.orvanel")), QStringLiteral("com.pellacor.orvanel"));

    TempHome home;
    // A refused identifier does not stop the location: the folder becomes "Not Found" inside the
    // application data folder, with sortedlist.db in it.
    home.writeInfoPlist(QStringLiteral(".."));
    const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
    EXPECT_EQ(location.fx, home.applicationData() + QStringLiteral("/Not Found"));
    EXPECT_EQ(location.dbfile, home.applicationData() + QStringLiteral("/Not Found/sortedlist.db"));
}

TEST(CreateTable, firstStartMakesFolderFileAndTable)
{
    TempHome home;
    home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    // Two parent folders are missing as well, so CreateTable must create the whole path before it
    // creates the file.
    const QString appData = home.path() + QStringLiteral("/deep/missing/data"); // parents missing too
    const DatabaseLocation location = databaseLocation(appData, home.bundleContents());
    const DatabaseResult<> result = CreateTable(location);
    EXPECT_TRUE(result.ok()) << result.error().reason.toStdString();
    EXPECT_EQ(location.dbfile, appData + QStringLiteral("/com.pellacor.orvanel/sortedlist.db"));
    ASSERT_TRUE(QFileInfo(location.dbfile).isFile());

    Connection connection(location.dbfile);
    ASSERT_TRUE(connection.open());
    EXPECT_TRUE(CheckForTable(connection, QStringLiteral("mateal")).value());
    // The table's stored definition must equal createstatement character for character.
    Query sql = connection.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'mateal'"));
    ASSERT_TRUE(sql.next());
    EXPECT_EQ(sql.text(0), QString::fromLatin1(createstatement));
}

TEST(CreateTable, laterStartKeepsTheSavedLists)
{
    TempHome home;
    home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
    ASSERT_TRUE(CreateTable(location).ok());
    ASSERT_TRUE(SavedLists(location.dbfile)
                    .store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"))
                    .ok());
    // A second CreateTable on a file that already has the table succeeds and keeps the stored row.
    EXPECT_TRUE(CreateTable(location).ok());
    std::vector<SavedListRow> rows;
    ASSERT_TRUE(SavedLists(location.dbfile).list(rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, QStringLiteral("t"));
}

TEST(CreateTable, zeroByteFileGetsItsTable)
{
    TempHome home;
    home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
    const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
    QDir().mkpath(location.fx);
    // A zero-byte file counts as an empty database: it gets the table, and a store works
    // afterwards.
    ASSERT_TRUE(writeFileBytes(location.dbfile, QByteArray()));
    const DatabaseResult<> result = CreateTable(location);
    EXPECT_TRUE(result.ok()) << result.error().reason.toStdString();
    EXPECT_TRUE(SavedLists(location.dbfile)
                    .store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"))
                    .ok());
}

TEST(CreateTable, databaseWithoutTheTableGetsItAndOtherCaseCounts)
{
    TempHome home;
    home.writeInfoPlist(QStringLiteral("id"));
    const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
    QDir().mkpath(location.fx);
    {
        Connection connection(location.dbfile);
        ASSERT_TRUE(connection.create());
        // The database has a different table but not mateal.
        ASSERT_TRUE(connection.execute(QStringLiteral("CREATE TABLE other (x)")));
    }
    EXPECT_TRUE(CreateTable(location).ok());
    Connection connection(location.dbfile);
    ASSERT_TRUE(connection.open());
    // CheckForTable ignores case in table names, and CreateTable keeps the table that was already
    // there.
    EXPECT_TRUE(CheckForTable(connection, QStringLiteral("MATEAL")).value());
    EXPECT_TRUE(CheckForTable(connection, QStringLiteral("Other")).value());
    EXPECT_FALSE(CheckForTable(connection, QStringLiteral("missing")).value());
}

TEST(CreateTable, fileThatIsNotADatabaseIsReportedAndLeftAlone)
{
    // The second case is a 16-byte SQLite header followed by 4080 filler bytes, 4096 bytes in all.
    const QByteArray cases[] = {
        QByteArray("these are my notes, not a database\n").repeated(200),
        // A database header followed by garbage pages: damaged, not empty.
        QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xA5'),
    };
    for (const QByteArray& content : cases) {
        TempHome home;
        home.writeInfoPlist(QStringLiteral("com.pellacor.orvanel"));
        const DatabaseLocation location = databaseLocation(home.applicationData(), home.bundleContents());
        QDir().mkpath(location.fx);
        ASSERT_TRUE(writeFileBytes(location.dbfile, content));
        const DatabaseResult<> result = CreateTable(location);
        ASSERT_FALSE(result.ok());
        EXPECT_FALSE(result.error().reason.isEmpty());
        // Either reason text is accepted, because the damage may show when the file is opened or
        // only when it is first read.
        EXPECT_TRUE(result.error().reason.contains(QStringLiteral("damaged or is not a database"))
                    || result.error().reason.contains(QStringLiteral("cannot be opened")))
            << result.error().reason.toStdString();
        // The file's bytes are compared with the original to show that CreateTable neither
        // overwrote nor repaired it.
        EXPECT_EQ(fileBytes(location.dbfile), content);

        // Later operations fail with a reason and still do not touch the file.
        const DatabaseResult<std::int64_t> stored =
            SavedLists(location.dbfile)
                .store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"));
        EXPECT_FALSE(stored.ok());
        EXPECT_FALSE(SavedLists(location.dbfile).empty().ok());
        EXPECT_EQ(fileBytes(location.dbfile), content);
    }
}

TEST(Connection, commitWithoutTransactionIsNotAnError)
{
    TempHome home;
    Connection connection(home.path() + QStringLiteral("/x.db"));
    ASSERT_TRUE(connection.create());
    // A commit with no open transaction succeeds, and so does a second one.
    EXPECT_TRUE(connection.commit());
    EXPECT_TRUE(connection.commit());
    ASSERT_TRUE(connection.execute(QStringLiteral("BEGIN")));
    ASSERT_TRUE(connection.execute(QString::fromLatin1(createstatement)));
    // After BEGIN, the commit makes the created table visible, so CheckForTable finds it.
    EXPECT_TRUE(connection.commit());
    EXPECT_TRUE(CheckForTable(connection, QStringLiteral("mateal")).value());
}

TEST(Connection, openNeverCreatesAndAFailedStatementGivesItsReason)
{
    TempHome home;
    Connection connection(home.path() + QStringLiteral("/x.db"));
    // open() only opens an existing file and never creates one; create() is the only way to make
    // it.
    EXPECT_FALSE(connection.open()) << "opening never creates the file";
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/x.db")));
    ASSERT_TRUE(connection.create());
    // The statement fails because no table exists yet. The result converts to false, and its
    // reason, like lastError(), names the table.
    const DatabaseResult<> failed = connection.execute(QStringLiteral("Delete from mateal"));
    EXPECT_FALSE(failed);
    EXPECT_NE(connection.lastErrorCode(), 0);
    EXPECT_TRUE(connection.lastError().contains(QStringLiteral("mateal")));
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().reason.contains(QStringLiteral("mateal")));
    // A query on the missing table is invalid, not an empty result.
    EXPECT_FALSE(connection.query(QStringLiteral("Select * from mateal")).isValid());
    // create() refuses a file that already exists, even one it made itself.
    EXPECT_FALSE(connection.create()) << "an existing file is never created over";
}

TEST(SavedLists, operationsOnAMissingFileReportOpenFailed)
{
    TempHome home;
    const SavedLists lists(home.path() + QStringLiteral("/absent.db"));
    std::vector<SavedListRow> rows{SavedListRow{7, QStringLiteral("kept"), QStringLiteral("kept")}};
    // On a missing file every operation reports OpenFailed, the rows passed in are left as they
    // were, and the file is never created.
    EXPECT_EQ(statusOf(lists.list(rows)), Status::OpenFailed);
    EXPECT_EQ(rows.size(), 1u) << "a failed open leaves the rows as they were";
    EXPECT_EQ(statusOf(lists.store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"))),
              Status::OpenFailed);
    EXPECT_EQ(statusOf(lists.remove(1)), Status::OpenFailed);
    EXPECT_EQ(statusOf(lists.retitle(1, QStringLiteral("t"))), Status::OpenFailed);
    EXPECT_EQ(statusOf(lists.empty()), Status::OpenFailed);
    EXPECT_FALSE(QFileInfo::exists(lists.dbfile()));
}

TEST(SavedLists, missingTableIsAFailureAndListsNothing)
{
    TempHome home;
    const QString path = home.path() + QStringLiteral("/x.db");
    {
        Connection connection(path);
        ASSERT_TRUE(connection.create());
        ASSERT_TRUE(connection.execute(QStringLiteral("CREATE TABLE other (x)")));
    }
    const SavedLists lists(path);
    std::vector<SavedListRow> rows{SavedListRow{7, QStringLiteral("old"), QStringLiteral("old")}};
    // With the file present but the table missing, operations report Failed rather than
    // OpenFailed; list() empties the rows before it fails.
    EXPECT_EQ(statusOf(lists.list(rows)), Status::Failed);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(statusOf(lists.store(QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("s"), QStringLiteral("t"))),
              Status::Failed);
    EXPECT_EQ(statusOf(lists.empty()), Status::Failed);
}
