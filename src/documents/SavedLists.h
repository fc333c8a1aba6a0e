// The operations on the saved lists of table mateal. Each opens its own
// connection to the database file and closes it before it returns; every
// value that comes from the user or names a row is bound, never spliced.
#pragma once

#include "documents/SavedListsDatabase.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvanel::documents {

struct SavedListRow { // one row of the saved-lists list
    std::int64_t id = 0;
    QString DateStamp;
    QString title;
};

struct NewList { // the values of a list about to be stored
    QString DateStamp;
    QString unsorted;
    QString sorted;
    QString title;
};

struct savedlist {
    std::int64_t id = 0;
    QString DateStamp;
    QString unsorted;
    QString sorted;
    QString title;
};

class SavedLists {
public:
    explicit SavedLists(QString dbfile, int busyTimeoutMs = defaultBusyTimeoutMs);

    const QString& dbfile() const { return dbfile_; }
    void setBusyTimeout(int milliseconds) { busyTimeoutMs_ = milliseconds; }

    // Every saved list, newest first, into rows. On OpenFailed rows is left
    // untouched; on a failing query it holds what was read before the failure,
    // newest first (a damaged file still shows the lists it can).
    DatabaseResult<> list(std::vector<SavedListRow>& rows) const;
    // The saved list with that id; empty when no such row exists.
    DatabaseResult<std::optional<savedlist>> load(std::int64_t id) const;

    // Once any operation has met damage in the file, the changes below are
    // refused with Damaged and SQLite's reason, without opening the file:
    // SQLite finds damage only in the pages a statement happens to read, so
    // a write could otherwise succeed beside a damaged page and bury what a
    // repair could still save.
    // Adds a saved list; the result is its key.
    DatabaseResult<std::int64_t> store(const QString& DateStamp, const QString& unsorted, const QString& sorted,
                                       const QString& title) const;
    // The same, with the values made only once the file is open: when it cannot
    // be opened, build never runs, so nothing it would touch (the clipboard,
    // the staging pane) changes.
    DatabaseResult<std::int64_t> store(const std::function<NewList()>& build) const;
    // Fails when no row has that id (the list is gone, the title would be lost).
    DatabaseResult<> retitle(std::int64_t id, const QString& title) const;
    DatabaseResult<> remove(std::int64_t id) const;
    DatabaseResult<> empty() const;

    // The local date and time as SQL date-time text, "YYYY-MM-DD HH:MM:SS".
    static QString currentDateStamp();

private:
    DatabaseResult<> run(const QString& sql, const std::vector<Value>& params, bool needsRow) const;
    // The failure, remembered when it is damage.
    platform::Failure<DatabaseFailure> noted(platform::Failure<DatabaseFailure> failure) const;
    std::optional<platform::Failure<DatabaseFailure>> refusedAsDamaged() const;

    QString dbfile_;
    int busyTimeoutMs_;
    // SQLite's reason when an operation found the file damaged. Kept for the
    // life of the object (the run) even when a later read goes well: damage
    // shows only in the pages a statement reads.
    mutable QString damage_;
};

} // namespace orvanel::documents
