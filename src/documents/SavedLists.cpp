#include "documents/SavedLists.h"

#include <QDateTime>

#include <algorithm>

#include <sqlite3.h>

namespace orvanel::documents {

SavedLists::SavedLists(QString dbfile, int busyTimeoutMs)
    : dbfile_(std::move(dbfile)), busyTimeoutMs_(busyTimeoutMs)
{
}

QString SavedLists::currentDateStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

Outcome SavedLists::failure(const Connection& connection, bool opening) const
{
    Outcome outcome;
    outcome.status = opening ? Status::OpenFailed : statusOfError(connection.lastErrorCode());
    if (outcome.status == Status::Ok)
        outcome.status = Status::Failed;
    outcome.error = connection.lastError();
    if (outcome.status == Status::Damaged)
        damage_ = outcome.error;
    return outcome;
}

std::optional<Outcome> SavedLists::refusedAsDamaged() const
{
    if (damage_.isEmpty())
        return std::nullopt;
    return Outcome{Status::Damaged, damage_};
}

Outcome SavedLists::list(std::vector<SavedListRow>& rows) const
{
    Connection connection(dbfile_, busyTimeoutMs_);
    if (!connection.open())
        return failure(connection, true);
    rows.clear();
    // One pass over the table needs only the pages on the way down to a leaf;
    // a small cache spares the memory a large one would fill and never reuse.
    // Each statement below would wait as long again for a lock that made one give up.
    const auto gaveUpOnLock = [&] { return statusOfError(connection.lastErrorCode()) == Status::Busy; };
    if (!connection.executeSilent(QStringLiteral("PRAGMA cache_size = 64")) && gaveUpOnLock())
        return failure(connection, false);
    {
        // Counting walks the small index on id, not the table: the rows then
        // take one allocation instead of a series of growing copies.
        Query count = connection.query(QStringLiteral("Select count(*) from mateal"));
        if (count.next())
            rows.reserve(size_t(std::max<std::int64_t>(0, count.integer(0))));
        else if (gaveUpOnLock())
            return failure(connection, false);
    }
    // Only the listed columns: the list texts stay on disk until a list is shown.
    Query query = connection.query(QStringLiteral("Select id, DateStamp, title from mateal order by id desc"));
    if (!query.isValid())
        return failure(connection, false);
    while (query.next())
        rows.push_back(SavedListRow{query.integer(0), query.text(1), query.text(2)});
    if (query.failed())
        return failure(connection, false);
    return Outcome();
}

Outcome SavedLists::load(std::int64_t id, std::optional<savedlist>& found) const
{
    found.reset();
    Connection connection(dbfile_, busyTimeoutMs_);
    if (!connection.open())
        return failure(connection, true);
    Query query = connection.query(QStringLiteral("Select * from mateal where id = ?"), {id});
    if (!query.isValid())
        return failure(connection, false);
    if (query.next()) {
        savedlist list;
        list.id = query.integer(QStringLiteral("id"));
        list.DateStamp = query.text(QStringLiteral("DateStamp"));
        list.unsorted = query.text(QStringLiteral("unsorted"));
        list.sorted = query.text(QStringLiteral("sorted"));
        list.title = query.text(QStringLiteral("title"));
        found = std::move(list);
    }
    if (query.failed()) {
        found.reset();
        return failure(connection, false);
    }
    return Outcome();
}

Outcome SavedLists::store(const QString& DateStamp, const QString& unsorted, const QString& sorted,
                          const QString& title, std::int64_t* newId) const
{
    return store([&] { return NewList{DateStamp, unsorted, sorted, title}; }, newId);
}

Outcome SavedLists::store(const std::function<NewList()>& build, std::int64_t* newId) const
{
    if (auto refused = refusedAsDamaged())
        return *refused;
    Connection connection(dbfile_, busyTimeoutMs_);
    if (!connection.open())
        return failure(connection, true);
    const NewList list = build();
    try {
        connection.execute(QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) "
                                          "VALUES (?, ?, ?, ?)"),
                           {list.DateStamp, list.unsorted, list.sorted, list.title});
    } catch (const DatabaseError&) {
        return failure(connection, false);
    }
    if (newId)
        *newId = connection.lastInsertId();
    return Outcome();
}

Outcome SavedLists::run(const QString& sql, const std::vector<Value>& params, bool needsRow) const
{
    if (auto refused = refusedAsDamaged())
        return *refused;
    Connection connection(dbfile_, busyTimeoutMs_);
    if (!connection.open())
        return failure(connection, true);
    if (!connection.executeSilent(sql, params) || !connection.commitSilent())
        return failure(connection, false);
    if (needsRow && connection.changes() == 0) {
        Outcome outcome;
        outcome.status = Status::Failed;
        outcome.error = QStringLiteral("the list is no longer in the database");
        return outcome;
    }
    return Outcome();
}

Outcome SavedLists::retitle(std::int64_t id, const QString& title) const
{
    return run(QStringLiteral("Update mateal set title = ? where id = ?"), {title, id}, true);
}

Outcome SavedLists::remove(std::int64_t id) const
{
    return run(QStringLiteral("Delete from mateal where id = ?"), {id}, false);
}

Outcome SavedLists::empty() const
{
    return run(QStringLiteral("Delete from mateal"), {}, false);
}

} // namespace orvanel::documents
