// savedlists_bench DB --fill N        adds N saved lists to DB (created when missing)
// savedlists_bench DB --list          lists DB newest first as the saved-lists list is
//                                     filled, and prints id|DateStamp|title per row as
//                                     the sqlite3 shell does for the same query
// savedlists_bench DB --list-mapped   the same listing through a 256 MB memory map, as
//                                     the program once read it (kept to measure it)
//
// run.sh fills databases and compares --list with the sqlite3 shell, whole process
// against whole process.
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
    std::fprintf(stderr, "usage: savedlists_bench DB --fill N\n"
                         "       savedlists_bench DB --list\n"
                         "       savedlists_bench DB --list-mapped\n");
    // Exit code 2 marks bad arguments, as main's last line also returns.
    return 2;
}

// Builds entries lines of "word index". Unsorted, index is (seed*7 + i*5) % entries: seed 0 with
// 10 entries gives 0, 5, 0, 5, so indices may repeat. Sorted, indices run 0, 1, 2 and the whole
// text is upper-cased. Words cycle by index % 12.
QString entryList(int seed, int entries, bool sorted)
{
    static const char* words[] = {"apple", "The Banana",     "cherry 12", "date",      "An Elderberry", "fig 3",
                                  "grape", "honeydew melon", "kiwi",      "lemon 100", "mango",         "nectarine"};
    QString text;
    for (int i = 0; i < entries; ++i) {
        const int index = sorted ? i : (seed * 7 + i * 5) % entries;
        text += QString::fromLatin1(words[index % 12]) + QLatin1Char(' ') + QString::number(index) + QLatin1Char('\n');
    }
    return sorted ? text.toUpper() : text;
}

// Opens DB or creates it when missing, makes the mateal table if absent, then inserts count rows
// inside one BEGIN and commit; an error before the commit returns 1 without committing.
int fill(const QString& path, long count)
{
    Connection connection(path);
    const bool exists = QFileInfo::exists(path);
    if (!(exists ? connection.open() : connection.create())) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(path), qPrintable(connection.lastError()));
        return 1;
    }
    // Prints the reason and yields exit code 1, so each failing step returns in one line.
    const auto failed = [](const DatabaseFailure& failure) {
        std::fprintf(stderr, "fill failed: %s\n", qPrintable(failure.reason));
        return 1;
    };
    const DatabaseResult<bool> there = CheckForTable(connection, QStringLiteral("mateal"));
    if (!there.ok())
        return failed(there.error());
    if (!*there) {
        if (const DatabaseResult<> made = connection.execute(QString::fromLatin1(createstatement)); !made)
            return failed(made.error());
    }
    if (const DatabaseResult<> begun = connection.execute(QStringLiteral("BEGIN")); !begun)
        return failed(begun.error());
    for (long i = 0; i < count; ++i) {
        // Lists hold 10 to 49 entries, repeating every 40 rows.
        const int entries = 10 + int(i % 40);
        // The clock fields come from the row number: row 3725 gives 01:02:05, and the times repeat
        // after 86,400 rows. The title's quotes and accented letters exercise parameter binding
        // and the UTF-8 output below.
        const DatabaseResult<> inserted = connection.execute(
            QStringLiteral("INSERT INTO mateal (DateStamp, unsorted, sorted, title) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("2026-12-14 %1:%2:%3")
                 .arg(i / 3600 % 24, 2, 10, QLatin1Char('0'))
                 .arg(i / 60 % 60, 2, 10, QLatin1Char('0'))
                 .arg(i % 60, 2, 10, QLatin1Char('0')),
             entryList(int(i), entries, false), entryList(int(i), entries, true),
             QStringLiteral("List number %1 it's \"quoted\" \u00e9t\u00e9").arg(i)});
        if (!inserted)
            return failed(inserted.error());
    }
    if (const DatabaseResult<> committed = connection.commit(); !committed)
        return failed(committed.error());
    return 0;
}

// Appends the UTF-8 form of text, encoded in place (no temporary per cell).
void appendUtf8(std::string& out, const QString& text)
{
    // Reads the UTF-16 units one by one. Under 0x80 a unit is one byte.
    const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        // A high surrogate followed by a low one joins into one code point: D83D DE00 gives
        // 0x1F600, written F0 9F 98 80. An unpaired surrogate falls through and is written as a
        // three-byte sequence.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00);
        if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
        }
        // The last continuation byte, shared by the two-, three- and four-byte forms: é (0xE9)
        // becomes C3 A9.
        out += char(0x80 | (c & 0x3F));
    }
}

// The rows as the sqlite3 shell prints them, id|DateStamp|title, written out
// in pieces as stdio does.
void print(const std::vector<SavedListRow>& rows)
{
    std::string out;
    // Output is gathered in a buffer and written whenever it reaches 64 KiB; the final write sends
    // the remainder, possibly nothing.
    out.reserve(80 * 1024);
    char number[24];
    for (const SavedListRow& row : rows) {
        // snprintf's return is the length of "id|" it wrote; 24 bytes fit any 64-bit id with its
        // sign and the bar.
        out.append(number, size_t(std::snprintf(number, sizeof number, "%lld|", static_cast<long long>(row.id))));
        appendUtf8(out, row.DateStamp);
        out += '|';
        appendUtf8(out, row.title);
        out += '\n';
        if (out.size() >= 64 * 1024) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int list(const QString& path)
{
    std::vector<SavedListRow> rows;
    // Reads the rows through SavedLists::list, the same listing the program fills its list from.
    const DatabaseResult<> outcome = SavedLists(path).list(rows);
    if (!outcome.ok()) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(outcome.error().reason));
        return 1;
    }
    print(rows);
    return 0;
}

int listMapped(const QString& path)
{
    Connection connection(path);
    if (!connection.open()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
        return 1;
    }
    // A memory map the system refuses only makes the reading slower.
    (void)connection.execute(QStringLiteral("PRAGMA mmap_size = 268435456"));
    // Its own query, newest id first, read through the memory map set above.
    Query query = connection.query(QStringLiteral("Select id, DateStamp, title from mateal order by id desc"));
    std::vector<SavedListRow> rows;
    while (query.next())
        rows.push_back(SavedListRow{query.integer(0), query.text(1), query.text(2)});
    // next() returning false ends both a finished and a failed read, so validity and failure are
    // checked afterwards.
    if (!query.isValid() || query.failed()) {
        std::fprintf(stderr, "list failed: %s\n", qPrintable(connection.lastError()));
        return 1;
    }
    print(rows);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Each mode needs its exact argument count; any other combination prints usage and returns 2.
    if (argc < 3)
        return usage();
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (std::strcmp(argv[2], "--fill") == 0 && argc == 4)
        return fill(path, std::atol(argv[3]));
    if (std::strcmp(argv[2], "--list") == 0 && argc == 3)
        return list(path);
    if (std::strcmp(argv[2], "--list-mapped") == 0 && argc == 3)
        return listMapped(path);
    return usage();
}
