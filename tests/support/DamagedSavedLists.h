// A saved-lists file of forty lists with one page damaged, for the tests that
// link the database code (header only: the support library does not).
#pragma once

#include "DamagedDatabase.h"
#include "documents/SavedListsDatabase.h"

namespace orvanel::testing {

inline constexpr int fortyLists = 40;

// Lists 1 to 40, titled "list N", about 16 KB each: some ten pages (of the
// 64 KB a new file has) under one root.
inline bool storeFortyLists(const QString& dbfile)
{
    documents::Connection connection(dbfile);
    if (!connection.open())
        return false;
    if (!connection.execute(QStringLiteral("BEGIN")))
        return false;
    for (int i = 1; i <= fortyLists; ++i) {
        if (!connection.execute(
                QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) VALUES (?, ?, ?, ?)"),
                {QStringLiteral("2026-12-14 10:00:%1").arg(i, 2, 10, QLatin1Char('0')),
                 QStringLiteral("entry %1\n").arg(i).repeated(1500), QStringLiteral("sorted %1").arg(i),
                 QStringLiteral("list %1").arg(i)}))
            return false;
    }
    return connection.commit().ok();
}

enum class DamagedPage { MiddleLeaf, Root };

// Overwrites one page of table mateal with junk.
inline bool damageMatealPage(const QString& dbfile, DamagedPage which)
{
    quint32 root = 0;
    {
        documents::Connection connection(dbfile);
        if (!connection.open())
            return false;
        documents::Query query =
            connection.query(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'mateal'"));
        if (!query.next())
            return false;
        root = quint32(query.integer(0));
    }
    if (which == DamagedPage::Root)
        return overwritePage(dbfile, root);
    const QList<quint32> leaves = interiorChildPages(fileBytes(dbfile), root);
    return leaves.size() >= 4 && overwritePage(dbfile, leaves[leaves.size() / 2]);
}

} // namespace orvanel::testing
