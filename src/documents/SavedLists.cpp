/*
 * Implements SavedLists on top of Connection and Query. Each operation opens a fresh Connection on
 * dbfile_ with the busy timeout, runs bound statements against table mateal and returns a
 * DatabaseResult. Any failure that reports damage passes through noted, which keeps SQLite's
 * reason in damage_. Before opening the file, store and run (and so retitle, remove and empty)
 * check refusedAsDamaged and fail with that reason. list and load make no such check, so a damaged
 * file still yields the rows it can.
 */
#include "documents/SavedLists.h"

#include <QDateTime>

#include <algorithm>

#include <sqlite3.h>

namespace orvanel::documents {

SavedLists::SavedLists(QString dbfile, int busyTimeoutMs)
    : dbfile_(std::move(dbfile))
    , busyTimeoutMs_(busyTimeoutMs)
{
}

QString SavedLists::currentDateStamp()
{
    // Local time with a 24-hour hour and no zone. Zero-padded fields of fixed width sort as text
    // in time order.
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

platform::Failure<DatabaseFailure> SavedLists::noted(platform::Failure<DatabaseFailure> failure) const
{
    // Only Damaged is kept. A Busy or Failed result leaves damage_ as it was, so a passing lock
    // never blocks later changes; a later damage replaces the stored reason.
    if (failure.reason.status == Status::Damaged)
        damage_ = failure.reason.reason;
    return failure;
}

std::optional<platform::Failure<DatabaseFailure>> SavedLists::refusedAsDamaged() const
{
    // No damage has been seen, so the caller goes on to open the file.
    if (damage_.isEmpty())
        return std::nullopt;
    return platform::fail(DatabaseFailure{Status::Damaged, damage_});
}

DatabaseResult<> SavedLists::list(std::vector<SavedListRow>& rows) const
{
    Connection connection(dbfile_, busyTimeoutMs_);
    // Returning here, before rows.clear, is what leaves rows untouched when the file cannot be
    // opened.
    if (const DatabaseResult<> opened = connection.open(); !opened)
        return opened;
    rows.clear();
    // One pass over the table needs only the pages on the way down to a leaf;
    // a small cache spares the memory a large one would fill and never reuse.
    // Each statement below would wait as long again for a lock that made one give up.
    const auto gaveUpOnLock = [&] { return statusOfError(connection.lastErrorCode()) == Status::Busy; };
    if (!connection.execute(QStringLiteral("PRAGMA cache_size = 64")) && gaveUpOnLock())
        return noted(connection.failure());
    {
        // Counting walks the small index on id, not the table: the rows then
        // take one allocation instead of a series of growing copies.
        Query count = connection.query(QStringLiteral("Select count(*) from mateal"));
        if (count.next())
            rows.reserve(size_t(std::max<std::int64_t>(0, count.integer(0))));
        else if (gaveUpOnLock())
            return noted(connection.failure());
    }
    // Only the listed columns: the list texts stay on disk until a list is shown.
    Query query = connection.query(QStringLiteral("Select id, DateStamp, title from mateal order by id desc"));
    // Not valid means preparing or binding failed; Connection then holds the reason.
    if (!query.isValid())
        return noted(connection.failure());
    // Rows are kept as they are stepped, so after a failing step rows keep the lists read before
    // it.
    while (query.next())
        rows.push_back(SavedListRow{query.integer(0), query.text(1), query.text(2)});
    if (query.failed())
        return noted(connection.failure());
    return {};
}

DatabaseResult<std::optional<savedlist>> SavedLists::load(std::int64_t id) const
{
    Connection connection(dbfile_, busyTimeoutMs_);
    if (const DatabaseResult<> opened = connection.open(); !opened)
        return opened.failure();
    // Select * is read back by column name through a case-insensitive lookup, so the order of the
    // table's columns does not matter.
    Query query = connection.query(QStringLiteral("Select * from mateal where id = ?"), {id});
    if (!query.isValid())
        return noted(connection.failure());
    std::optional<savedlist> found;
    // Only the first row is read. When there is none, found stays empty and the result is still a
    // success.
    if (query.next()) {
        savedlist list;
        list.id = query.integer(QStringLiteral("id"));
        list.DateStamp = query.text(QStringLiteral("DateStamp"));
        list.unsorted = query.text(QStringLiteral("unsorted"));
        list.sorted = query.text(QStringLiteral("sorted"));
        list.title = query.text(QStringLiteral("title"));
        found = std::move(list);
    }
    if (query.failed())
        return noted(connection.failure());
    return found;
}

DatabaseResult<std::int64_t> SavedLists::store(const QString& DateStamp, const QString& unsorted, const QString& sorted,
                                               const QString& title) const
{
    // The lambda only packs the given values, so this form behaves like the builder form with
    // nothing deferred.
    return store([&] { return NewList{DateStamp, unsorted, sorted, title}; });
}

DatabaseResult<std::int64_t> SavedLists::store(const std::function<NewList()>& build) const
{
    if (auto refused = refusedAsDamaged())
        return *refused;
    Connection connection(dbfile_, busyTimeoutMs_);
    if (const DatabaseResult<> opened = connection.open(); !opened)
        return opened.failure();
    // Runs only after the file has opened. If the insert then fails, whatever build changed stays
    // changed.
    const NewList list = build();
    if (!connection.execute(QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) "
                                           "VALUES (?, ?, ?, ?)"),
                            {list.DateStamp, list.unsorted, list.sorted, list.title}))
        return noted(connection.failure());
    return connection.lastInsertId();
}

DatabaseResult<> SavedLists::run(const QString& sql, const std::vector<Value>& params, bool needsRow) const
{
    if (auto refused = refusedAsDamaged())
        return *refused;
    Connection connection(dbfile_, busyTimeoutMs_);
    if (const DatabaseResult<> opened = connection.open(); !opened)
        return opened;
    // commit issues COMMIT only when a transaction is open; otherwise it succeeds at once.
    if (!connection.execute(sql, params) || !connection.commit())
        return noted(connection.failure());
    // changes counts the rows touched by the last statement. Only retitle asks for a row, so
    // removing a list that is already gone still succeeds.
    if (needsRow && connection.changes() == 0)
        return platform::fail(DatabaseFailure{Status::Failed, QStringLiteral("the list is no longer in the database")});
    return {};
}

DatabaseResult<> SavedLists::retitle(std::int64_t id, const QString& title) const
{
    // The binding order, title then id, follows the placeholders in the statement.
    return run(QStringLiteral("Update mateal set title = ? where id = ?"), {title, id}, true);
}

DatabaseResult<> SavedLists::remove(std::int64_t id) const
{
    return run(QStringLiteral("Delete from mateal where id = ?"), {id}, false);
}

// With no where clause every row goes. Emptying a table that is already empty succeeds.
DatabaseResult<> SavedLists::empty() const { return run(QStringLiteral("Delete from mateal"), {}, false); }

} // namespace orvanel::documents
