// The saved-lists database file: where it lives, how it and its table come
// into being, and a connection that lasts for one operation only.
#pragma once

#include "platform/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvanel::documents {

// The definition of table `mateal`, exactly as earlier versions created it,
// so files made by them and by us are the same.
inline constexpr const char createstatement[] =
    "CREATE TABLE mateal (     id        INTEGER  PRIMARY KEY AUTOINCREMENT"
    "                        UNIQUE                        NOT NULL,     DateStamp DATETIME,"
    "     unsorted  VARCHAR,     sorted    VARCHAR,     title     VARCHAR  DEFAULT Untitled )";

inline constexpr const char databaseFileName[] = "sortedlist.db";

// Every operation runs on the window's thread, under the busy cursor: a lock
// held by another program is waited for briefly (long enough for another copy
// of the program to store a long list), then reported.
inline constexpr int defaultBusyTimeoutMs = 500;
inline constexpr const char tableName[] = "mateal";

// The bundle identifier from <bundleContents>/Info.plist, read line by line:
// the line after "<key>CFBundleIdentifier</key>" without its "<string>" and
// "</string>". "Not Found" when the file is missing, unreadable or lacks the key.
QString getbundleid(const QString& bundleContents);

// The folder name the identifier gives inside the application-data folder.
// Anything that is not one plain folder name ("", ".", "..", a path with
// separators) would place the database elsewhere, so it becomes "Not Found".
QString databaseFolderName(const QString& bundleIdentifier);

struct DatabaseLocation {
    QString fx;     // <application data>/<bundle identifier>
    QString dbfile; // fx/sortedlist.db
};

// The folder rule, without touching the disk.
DatabaseLocation databaseLocation(const QString& applicationData, const QString& bundleContents);

enum class Status {
    Ok,         // only ever the status of a success, never of a failure
    OpenFailed, // the file could not be opened
    Busy,       // another connection held the database longer than the busy timeout
    Damaged,    // SQLite found the file damaged, or it is not a database at all
    Failed,     // the statement failed for another reason (missing table, full disk...)
};

// How SQLite's primary result code reads for the user.
Status statusOfError(int code);

// Why an operation on the database failed.
struct DatabaseFailure {
    Status status = Status::Failed; // never Ok
    // SQLite's reason; CreateTable gives the whole message the user is shown.
    QString reason;
};

// What every operation on the database gives back: its value, or the failure.
template <class T = void>
using DatabaseResult = platform::Result<T, DatabaseFailure>;

// Ok for a success, otherwise how the operation failed.
template <class T>
Status statusOf(const platform::Result<T, DatabaseFailure>& result)
{
    return result.ok() ? Status::Ok : result.error().status;
}

// Creates the folder (with missing parents), the file and the table as far as
// they are missing. A file that is not a database, or is damaged, is never
// overwritten or removed; the file is left exactly as it was found whenever
// this fails, and the reason is the message for the user. busyTimeoutMs: how
// long a lock held by another program is waited for.
DatabaseResult<> CreateTable(const DatabaseLocation& location, int busyTimeoutMs = defaultBusyTimeoutMs);

using Value = std::variant<std::int64_t, QString>;

class Query;

// One connection to the database file, closed when the object goes away.
class Connection {
public:
    explicit Connection(QString path, int busyTimeoutMs = defaultBusyTimeoutMs);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file for reading and writing; a failure is OpenFailed.
    DatabaseResult<> open();
    // Creates the file, which must not exist yet, and opens it.
    DatabaseResult<> create();
    void close();
    bool isOpen() const { return db_ != nullptr; }

    // Runs one statement to its end; the error also stays with the connection.
    DatabaseResult<> execute(const QString& sql, const std::vector<Value>& params = {});
    // A running query; an invalid Query when it cannot be prepared (the error
    // stays with the connection, see failure()).
    Query query(const QString& sql, const std::vector<Value>& params = {});

    // Commit: with no transaction open there is nothing to commit, which is
    // not an error (inserts and single statements commit by themselves).
    DatabaseResult<> commit();

    // Rows changed by the last statement.
    int changes() const;
    std::int64_t lastInsertId() const;

    // Names of the database's tables.
    DatabaseResult<QStringList> tableNames();

    // The connection's last error as a failure (Failed when SQLite gave no code).
    platform::Failure<DatabaseFailure> failure() const;

    int lastErrorCode() const { return lastErrorCode_; }
    QString lastError() const { return lastError_; }
    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    friend class Query;
    bool openWith(int flags);
    void recordError(int code);
    // The texts bound go into `bound`, which must outlive the statement.
    sqlite3_stmt* prepare(const QString& sql, const std::vector<Value>& params, std::vector<QByteArray>& bound);

    QString path_;
    int busyTimeoutMs_;
    sqlite3* db_ = nullptr;
    int lastErrorCode_ = 0;
    QString lastError_;
};

// A running query; finalized when the object goes away.
class Query {
public:
    Query() = default;
    ~Query();
    Query(Query&& other) noexcept;
    Query& operator=(Query&& other) noexcept;

    bool isValid() const { return stmt_ != nullptr; }
    // Moves to the next row; false at the end or on an error (see failed()).
    bool next();
    bool failed() const { return failed_; }

    int columnIndex(const QString& name) const; // letter case ignored; -1 when absent
    QString text(int column) const;
    QString text(const QString& name) const;
    std::int64_t integer(int column) const;
    std::int64_t integer(const QString& name) const;

private:
    friend class Connection;
    Query(Connection* connection, sqlite3_stmt* stmt, std::vector<QByteArray> bound);
    Connection* connection_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::vector<QByteArray> bound_; // the statement reads its texts from here
    bool failed_ = false;
};

// Whether the database behind the connection has a table of that name,
// letter case ignored; a failure when the table list cannot be read.
DatabaseResult<bool> CheckForTable(Connection& connection, const QString& name);

} // namespace orvanel::documents
