#include "documents/SavedListsDatabase.h"

#include "documents/Messages.h"
#include "platform/MixedText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

namespace orvanel::documents {

QString getbundleid(const QString& bundleContents)
{
    const QString notFound = QStringLiteral("Not Found");
    QFile file(bundleContents + QStringLiteral("/Info.plist"));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return notFound;
    const QByteArray bytes = file.readAll();
    file.close();
    const QString text = QString::fromUtf8(bytes);

    // Lines end in LF, CR or CR LF.
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));

    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().compare(QStringLiteral("<key>CFBundleIdentifier</key>"), Qt::CaseInsensitive) != 0)
            continue;
        if (i + 1 >= lines.size())
            return notFound;
        const QString value = lines[i + 1].trimmed();
        // "<string>" is 8 characters, "</string>" 9; a shorter line holds no identifier.
        if (value.size() <= 17)
            return notFound;
        return value.mid(8, value.size() - 17);
    }
    return notFound;
}

QString databaseFolderName(const QString& bundleIdentifier)
{
    const QString notFound = QStringLiteral("Not Found");
    if (bundleIdentifier.isEmpty() || bundleIdentifier == QLatin1String(".") || bundleIdentifier == QLatin1String(".."))
        return notFound;
    for (QChar c : bundleIdentifier) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c == QLatin1Char(':'))
            return notFound;
    }
    return bundleIdentifier;
}

DatabaseLocation databaseLocation(const QString& applicationData, const QString& bundleContents)
{
    DatabaseLocation location;
    location.fx = QDir(applicationData).filePath(databaseFolderName(getbundleid(bundleContents)));
    location.dbfile = QDir(location.fx).filePath(QString::fromLatin1(databaseFileName));
    return location;
}

namespace {

// A saved list of a million entries is tens of megabytes: in pages of this
// size, storing and reading it back takes a sixteenth of the pages (and of the
// calls to the system) that the default 4 KB take. It applies to a file that
// holds no table yet; a file made before keeps its pages.
constexpr int kPageSize = 65536;

// Creates table mateal unless another program did it a moment ago.
DatabaseResult<> createMateal(Connection& connection)
{
    // Without effect once the file holds a table; a failure here costs only speed.
    (void)connection.execute(QStringLiteral("PRAGMA page_size = %1").arg(kPageSize));
    DatabaseResult<> created = connection.execute(QString::fromLatin1(createstatement));
    if (created)
        created = connection.commit();
    if (created)
        return created;
    const DatabaseResult<bool> there = CheckForTable(connection, QString::fromLatin1(tableName));
    if (!there.ok())
        return there.failure();
    return *there ? DatabaseResult<>() : created;
}

} // namespace

Status statusOfError(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK: return Status::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Status::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return Status::Damaged;
    default: return Status::Failed;
    }
}

namespace {

// The table, made as far as it is missing in a file that is open.
DatabaseResult<> ensureMateal(Connection& connection, bool newFile)
{
    if (newFile)
        return createMateal(connection);
    // A zero-byte file (left by a first start that was cut short) opens as an
    // empty database: it gets its table here.
    const DatabaseResult<bool> there = CheckForTable(connection, QString::fromLatin1(tableName));
    if (!there.ok())
        return there.failure();
    return *there ? DatabaseResult<>() : createMateal(connection);
}

} // namespace

namespace {

// What stands at a path, as the messages name it; nothing (with errno set)
// where the path cannot be looked at.
enum class Standing { Folder, Pipe, Socket, Device, Other };

std::optional<Standing> standingAt(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    if (S_ISDIR(status.st_mode))
        return Standing::Folder;
    if (S_ISFIFO(status.st_mode))
        return Standing::Pipe;
    if (S_ISSOCK(status.st_mode))
        return Standing::Socket;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return Standing::Device;
    return Standing::Other;
}

// Why a folder cannot be made at path: a part of the path that stands there
// as something else, or the system's reason.
QString folderBlockedAt(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString part;
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        part += QLatin1Char('/') + name;
        const std::optional<Standing> standing = standingAt(part);
        if (!standing)
            break;
        const QString shown = QDir::toNativeSeparators(part);
        switch (*standing) {
        case Standing::Folder: continue;
        case Standing::Pipe: return messages::folderPathIsPipe.arg(shown);
        case Standing::Socket: return messages::folderPathIsSocket.arg(shown);
        case Standing::Device: return messages::folderPathIsDevice.arg(shown);
        case Standing::Other: return messages::folderPathIsFile.arg(shown);
        }
    }
    // Nothing in the way: the system says why (no right to write there, say).
    if (::mkdir(QFile::encodeName(clean).constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

} // namespace

DatabaseResult<> CreateTable(const DatabaseLocation& location, int busyTimeoutMs)
{
    const QString file = QDir::toNativeSeparators(location.dbfile);
    if (!QDir().mkpath(location.fx)) {
        const QString reason = folderBlockedAt(location.fx);
        QString message = messages::databaseFolderCannotBeMade.arg(QDir::toNativeSeparators(location.fx));
        if (!reason.isEmpty())
            message += QLatin1Char('\n') + reason;
        return platform::fail(DatabaseFailure{Status::OpenFailed, message});
    }

    Connection connection(location.dbfile, busyTimeoutMs);
    const bool newFile = !QFileInfo::exists(location.dbfile);
    const DatabaseResult<> opened = newFile ? connection.create() : connection.open();
    if (!opened)
        return platform::fail(
            DatabaseFailure{Status::OpenFailed, messages::databaseCannotBeOpened.arg(file, opened.error().reason)});

    const DatabaseResult<> made = ensureMateal(connection, newFile);
    if (made)
        return made;
    const Status status = made.error().status;
    const QString& reason = made.error().reason;
    if (status == Status::Damaged)
        return platform::fail(DatabaseFailure{status, messages::databaseUnreadable.arg(file, reason)});
    if (status == Status::Busy)
        return platform::fail(DatabaseFailure{status, messages::databaseBusy});
    return platform::fail(DatabaseFailure{status, messages::databaseCannotBeOpened.arg(file, reason)});
}

// --- Connection -------------------------------------------------------------

Connection::Connection(QString path, int busyTimeoutMs)
    : path_(std::move(path))
    , busyTimeoutMs_(busyTimeoutMs)
{
}

Connection::~Connection() { close(); }

platform::Failure<DatabaseFailure> Connection::failure() const
{
    const Status status = statusOfError(lastErrorCode_);
    return platform::fail(DatabaseFailure{status == Status::Ok ? Status::Failed : status, lastError_});
}

bool Connection::openWith(int flags)
{
    close();
    const QByteArray name = QFile::encodeName(path_);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        lastErrorCode_ = rc;
        lastError_ = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    sqlite3_extended_result_codes(db_, 0);
    // A second copy of the program writing at the same moment makes us wait, not fail.
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    lastErrorCode_ = 0;
    lastError_.clear();
    return true;
}

namespace {

DatabaseResult<> opening(bool opened, const QString& reason)
{
    if (opened)
        return {};
    return platform::fail(DatabaseFailure{Status::OpenFailed, reason});
}

// What stands at path instead of a file, or the system's reason when it
// cannot be looked at.
QString notAFile(const QString& path)
{
    const std::optional<Standing> standing = standingAt(path);
    if (!standing) {
        const int error = errno;
        if (error == ENOENT)
            return messages::databaseFileMissing;
        return QString::fromLocal8Bit(std::strerror(error));
    }
    switch (*standing) {
    case Standing::Folder: return messages::databaseIsFolder;
    case Standing::Pipe: return messages::databaseIsPipe;
    case Standing::Socket: return messages::databaseIsSocket;
    case Standing::Device: return messages::databaseIsDevice;
    case Standing::Other: break;
    }
    return messages::databaseIsNoFile;
}

} // namespace

DatabaseResult<> Connection::open()
{
    if (!QFileInfo(path_).isFile()) {
        lastErrorCode_ = SQLITE_CANTOPEN;
        lastError_ = notAFile(path_);
        return opening(false, lastError_);
    }
    const bool opened = openWith(SQLITE_OPEN_READWRITE);
    return opening(opened, lastError_);
}

DatabaseResult<> Connection::create()
{
    if (QFileInfo::exists(path_)) {
        lastErrorCode_ = SQLITE_CANTOPEN;
        lastError_ = QStringLiteral("the file exists already");
        return opening(false, lastError_);
    }
    const bool opened = openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    return opening(opened, lastError_);
}

void Connection::close()
{
    if (db_) {
        // Every statement is finalized by its owner first; close_v2 copes with stragglers.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::recordError(int code)
{
    lastErrorCode_ = code & 0xff;
    lastError_ = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
}

sqlite3_stmt* Connection::prepare(const QString& sql, const std::vector<Value>& params, std::vector<QByteArray>& bound)
{
    if (!db_) {
        lastErrorCode_ = SQLITE_MISUSE;
        lastError_ = QStringLiteral("the database is not open");
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        recordError(rc);
        sqlite3_finalize(stmt);
        return nullptr;
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = int(i) + 1;
        if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
            rc = sqlite3_bind_int64(stmt, index, *number);
        } else {
            // Bound where it lies, not copied by SQLite: a saved list is tens
            // of megabytes, and each copy is as much memory touched afresh.
            bound.push_back(std::get<QString>(params[i]).toUtf8());
            const QByteArray& utf8 = bound.back();
            rc = sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC,
                                     SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            recordError(rc);
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

DatabaseResult<> Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    std::vector<QByteArray> bound;
    sqlite3_stmt* stmt = prepare(sql, params, bound);
    if (!stmt)
        return failure();
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        recordError(rc);
        sqlite3_finalize(stmt);
        return failure();
    }
    sqlite3_finalize(stmt);
    lastErrorCode_ = 0;
    lastError_.clear();
    return {};
}

Query Connection::query(const QString& sql, const std::vector<Value>& params)
{
    std::vector<QByteArray> bound;
    sqlite3_stmt* stmt = prepare(sql, params, bound);
    if (!stmt)
        return Query();
    return Query(this, stmt, std::move(bound));
}

DatabaseResult<> Connection::commit()
{
    if (!db_) {
        lastErrorCode_ = SQLITE_MISUSE;
        lastError_ = QStringLiteral("the database is not open");
        return failure();
    }
    if (sqlite3_get_autocommit(db_))
        return {}; // no transaction open: the changes are already stored
    return execute(QStringLiteral("COMMIT"));
}

int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::int64_t Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

DatabaseResult<QStringList> Connection::tableNames()
{
    Query rows = query(QStringLiteral("SELECT name AS TableName FROM sqlite_master WHERE type = 'table'"));
    if (!rows.isValid())
        return failure();
    QStringList names;
    while (rows.next())
        names << rows.text(QStringLiteral("TableName"));
    if (rows.failed())
        return failure();
    return names;
}

// --- Query ------------------------------------------------------------------

Query::Query(Connection* connection, sqlite3_stmt* stmt, std::vector<QByteArray> bound)
    : connection_(connection)
    , stmt_(stmt)
    , bound_(std::move(bound))
{
}

Query::~Query()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Query::Query(Query&& other) noexcept
    : connection_(other.connection_)
    , stmt_(other.stmt_)
    , bound_(std::move(other.bound_))
    , failed_(other.failed_)
{
    other.stmt_ = nullptr;
}

Query& Query::operator=(Query&& other) noexcept
{
    if (this != &other) {
        if (stmt_)
            sqlite3_finalize(stmt_);
        connection_ = other.connection_;
        stmt_ = other.stmt_;
        bound_ = std::move(other.bound_);
        failed_ = other.failed_;
        other.stmt_ = nullptr;
    }
    return *this;
}

bool Query::next()
{
    if (!stmt_ || failed_)
        return false;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        failed_ = true;
        connection_->recordError(rc);
    }
    return false;
}

int Query::columnIndex(const QString& name) const
{
    if (!stmt_)
        return -1;
    const int count = sqlite3_column_count(stmt_);
    for (int i = 0; i < count; ++i) {
        if (name.compare(QString::fromUtf8(sqlite3_column_name(stmt_, i)), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString Query::text(int column) const
{
    if (!stmt_ || column < 0)
        return QString();
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    if (!data)
        return QString();
    // A U+FEFF in front of a stored text is the list's own first character.
    return platform::utf8Text(QByteArrayView(data, size));
}

QString Query::text(const QString& name) const { return text(columnIndex(name)); }

std::int64_t Query::integer(int column) const
{
    if (!stmt_ || column < 0)
        return 0;
    return sqlite3_column_int64(stmt_, column);
}

std::int64_t Query::integer(const QString& name) const { return integer(columnIndex(name)); }

DatabaseResult<bool> CheckForTable(Connection& connection, const QString& name)
{
    const DatabaseResult<QStringList> names = connection.tableNames();
    if (!names)
        return names.failure();
    const QString wanted = name.toLower();
    for (const QString& table : *names) {
        if (table.toLower() == wanted)
            return true;
    }
    return false;
}

} // namespace orvanel::documents
