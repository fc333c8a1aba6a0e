// savedlists_bench DB --fill N   adds N saved lists to DB (created when missing)
// savedlists_bench DB --list     lists DB newest first, as the saved-lists list is filled
//
// run.sh fills a database and compares --list with the sqlite3 shell reading
// the same table.
#include "documents/SavedLists.h"
#include "documents/SavedListsDatabase.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

using namespace orvanel::documents;

namespace {

int usage()
{
    std::fprintf(stderr, "usage: savedlists_bench DB --fill N\n       savedlists_bench DB --list\n");
    return 2;
}

QString entryList(int seed, int entries, bool sorted)
{
    static const char* words[] = {"apple", "The Banana", "cherry 12", "date", "An Elderberry", "fig 3",
                                  "grape", "honeydew melon", "kiwi", "lemon 100", "mango", "nectarine"};
    QString text;
    for (int i = 0; i < entries; ++i) {
        const int index = sorted ? i : (seed * 7 + i * 5) % entries;
        text += QString::fromLatin1(words[index % 12]) + QLatin1Char(' ') + QString::number(index) + QLatin1Char('\n');
    }
    return sorted ? text.toUpper() : text;
}

int fill(const QString& path, long count)
{
    Connection connection(path);
    const bool exists = QFileInfo::exists(path);
    if (exists ? !connection.open() : !connection.create()) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(connection.lastError()));
        return 1;
    }
    try {
        if (!CheckForTable(connection, QStringLiteral("mateal")))
            connection.execute(QString::fromLatin1(createstatement));
        connection.execute(QStringLiteral("BEGIN"));
        for (long i = 0; i < count; ++i) {
            const int entries = 10 + int(i % 40);
            connection.execute(QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) VALUES (?, ?, ?, ?)"),
                               {QStringLiteral("2026-12-14 %1:%2:%3").arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                                    .arg(i / 60 % 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')),
                                entryList(int(i), entries, false), entryList(int(i), entries, true),
                                QStringLiteral("List number %1 it's \"quoted\"").arg(i)});
        }
        connection.commit();
    } catch (const DatabaseError& error) {
        std::fprintf(stderr, "fill failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

int list(const QString& path)
{
    std::vector<SavedListRow> rows;
    const Outcome outcome = SavedLists(path).list(rows);
    if (!outcome.ok()) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(outcome.error));
        return 1;
    }
    // The three cells of each row, as the list shows them.
    std::string out;
    out.reserve(rows.size() * 64);
    for (const SavedListRow& row : rows) {
        out += row.DateStamp.toStdString();
        out += '|';
        out += row.title.toStdString();
        out += '|';
        out += std::to_string(row.id);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return usage();
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (std::strcmp(argv[2], "--fill") == 0 && argc == 4)
        return fill(path, std::atol(argv[3]));
    if (std::strcmp(argv[2], "--list") == 0 && argc == 3)
        return list(path);
    return usage();
}
