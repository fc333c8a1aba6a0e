#include "documents/SavedListsDatabase.h"

#include "documents/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <sqlite3.h>

namespace orvanel::documents {

DatabaseError::DatabaseError(const QString& message, int code)
    : std::runtime_error(message.toStdString()), code_(code)
{
}

QString DatabaseError::message() const { return QString::fromStdString(what()); }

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
        if (lines[i].trimmed().compare(QStringLiteral("<key>CFBundleIdentifier</key>"),
                                       Qt::CaseInsensitive) != 0)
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
    if (bundleIdentifier.isEmpty() || bundleIdentifier == QLatin1String(".")
        || bundleIdentifier == QLatin1String(".."))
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

// Creates table mateal unless another program did it a moment ago.
void createMateal(Connection& connection)
{
    try {
        connection.execute(QString::fromLatin1(createstatement));
        connection.commit();
    } catch (const DatabaseError&) {
        if (!CheckForTable(connection, QString::fromLatin1(tableName)))
            throw;
    }
}

} // namespace

Status statusOfError(int code)
{
    switch (code & 0xff) {
    case SQLITE_OK:
        return Status::Ok;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Status::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Status::Damaged;
    default:
        return Status::Failed;
    }
}

CreateTableResult CreateTable(const QString& applicationData, const QString& bundleContents, int busyTimeoutMs)
{
    CreateTableResult result;
    result.location = databaseLocation(applicationData, bundleContents);
    const QString& dbfile = result.location.dbfile;

    if (!QDir().mkpath(result.location.fx)) {
        result.status = Status::OpenFailed;
        result.problem = messages::databaseFolderCannotBeMade.arg(QDir::toNativeSeparators(result.location.fx));
        return result;
    }

    Connection connection(dbfile, busyTimeoutMs);
    const auto cannotOpen = [&] {
        result.status = Status::OpenFailed;
        result.problem = messages::databaseCannotBeOpened.arg(QDir::toNativeSeparators(dbfile), connection.lastError());
    };
    try {
        if (!QFileInfo::exists(dbfile)) {
            if (!connection.create()) {
                cannotOpen();
                return result;
            }
            createMateal(connection);
            return result;
        }
        if (!connection.open()) {
            cannotOpen();
            return result;
        }
        // A zero-byte file (left by a first start that was cut short) opens as an
        // empty database: it gets its table here.
        if (!CheckForTable(connection, QString::fromLatin1(tableName)))
            createMateal(connection);
    } catch (const DatabaseError& error) {
        result.status = statusOfError(error.code());
        if (result.status == Status::Ok)
            result.status = Status::Failed;
        if (result.status == Status::Damaged)
            result.problem = messages::databaseUnreadable.arg(QDir::toNativeSeparators(dbfile), error.message());
        else if (result.status == Status::Busy)
            result.problem = messages::databaseBusy;
        else
            result.problem = messages::databaseCannotBeOpened.arg(QDir::toNativeSeparators(dbfile), error.message());
    }
    return result;
}

// --- Connection -------------------------------------------------------------

Connection::Connection(QString path, int busyTimeoutMs)
    : path_(std::move(path)), busyTimeoutMs_(busyTimeoutMs)
{
}

Connection::~Connection() { close(); }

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

bool Connection::open()
{
    if (!QFileInfo(path_).isFile()) {
        lastErrorCode_ = SQLITE_CANTOPEN;
        lastError_ = QStringLiteral("the file does not exist");
        return false;
    }
    return openWith(SQLITE_OPEN_READWRITE);
}

bool Connection::create()
{
    if (QFileInfo::exists(path_)) {
        lastErrorCode_ = SQLITE_CANTOPEN;
        lastError_ = QStringLiteral("the file exists already");
        return false;
    }
    return openWith(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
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

sqlite3_stmt* Connection::prepare(const QString& sql, const std::vector<Value>& params)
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
            const QByteArray utf8 = std::get<QString>(params[i]).toUtf8();
            rc = sqlite3_bind_text64(stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()),
                                     SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) {
            recordError(rc);
            sqlite3_finalize(stmt);
            return nullptr;
        }
    }
    return stmt;
}

bool Connection::executeSilent(const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    if (!stmt)
        return false;
    int rc;
    do {
        rc = sqlite3_step(stmt);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        recordError(rc);
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    lastErrorCode_ = 0;
    lastError_.clear();
    return true;
}

void Connection::execute(const QString& sql, const std::vector<Value>& params)
{
    if (!executeSilent(sql, params))
        throw DatabaseError(lastError_, lastErrorCode_);
}

Query Connection::query(const QString& sql, const std::vector<Value>& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    if (!stmt)
        return Query();
    return Query(this, stmt);
}

bool Connection::commitSilent()
{
    if (!db_) {
        lastErrorCode_ = SQLITE_MISUSE;
        lastError_ = QStringLiteral("the database is not open");
        return false;
    }
    if (sqlite3_get_autocommit(db_))
        return true;  // no transaction open: the changes are already stored
    return executeSilent(QStringLiteral("COMMIT"));
}

void Connection::commit()
{
    if (!commitSilent())
        throw DatabaseError(lastError_, lastErrorCode_);
}

int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

std::int64_t Connection::lastInsertId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

QStringList Connection::tableNames()
{
    Query rows = query(QStringLiteral("SELECT name AS TableName FROM sqlite_master WHERE type = 'table'"));
    if (!rows.isValid())
        throw DatabaseError(lastError_, lastErrorCode_);
    QStringList names;
    while (rows.next())
        names << rows.text(QStringLiteral("TableName"));
    if (rows.failed())
        throw DatabaseError(lastError_, lastErrorCode_);
    return names;
}

// --- Query ------------------------------------------------------------------

Query::Query(Connection* connection, sqlite3_stmt* stmt) : connection_(connection), stmt_(stmt) {}

Query::~Query()
{
    if (stmt_)
        sqlite3_finalize(stmt_);
}

Query::Query(Query&& other) noexcept
    : connection_(other.connection_), stmt_(other.stmt_), failed_(other.failed_)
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
    return data ? QString::fromUtf8(data, size) : QString();
}

QString Query::text(const QString& name) const { return text(columnIndex(name)); }

std::int64_t Query::integer(int column) const
{
    if (!stmt_ || column < 0)
        return 0;
    return sqlite3_column_int64(stmt_, column);
}

std::int64_t Query::integer(const QString& name) const { return integer(columnIndex(name)); }

bool CheckForTable(Connection& connection, const QString& name)
{
    const QStringList names = connection.tableNames();
    const QString wanted = name.toLower();
    for (const QString& table : names) {
        if (table.toLower() == wanted)
            return true;
    }
    return false;
}

} // namespace orvanel::documents
