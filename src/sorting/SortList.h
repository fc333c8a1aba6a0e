// The sort engine's table of the entries a sort takes: one row per entry
// accepted from the source text (not blank and, with checkdups on, no
// duplicate of an earlier one), holding a view of the entry in that text, how
// much of it an ignored prefix takes, and its comparison key, computed once
// when the row is made. The design sorts in the main window's hidden list
// box Listbox1 (three cells a row, hence Listbox1_CompareRows); this class
// does that work in memory, no widget involved, and the window's Listbox1
// stays empty.
#pragma once

#include "sorting/Parallel.h"
#include "sorting/SortOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sorting {

// Bytes that stay where they are once written, so rows can point at them.
class KeyArena {
public:
    const char* store(std::string_view bytes);

private:
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};

class SortList {
public:
    // The options a row's cells depend on. Entries are views into a text
    // that must outlive the list.
    SortList(const QStringList& prefixes, const SortOptions& options);

    void removeAll();
    // Appends the row [sort key, display text, stripped text] of one entry.
    void append(QStringView entry);
    // The accept step of a sort over a whole source text, replacing any rows:
    // splits it into entries (platform::endsEntry), skips blank ones and,
    // with checkdups on, every entry that checkdup finds a duplicate of a row
    // accepted before it.
    // Large texts are worked on by several threads; the rows are the same
    // either way.
    void acceptLines(QStringView source);

    qsizetype rowCount() const { return qsizetype(rows_.size()); }
    QStringView entry(qsizetype row) const { return rows_[size_t(row)].entry(); }

    // The three cells of a row.
    QString sortKey(qsizetype row) const;          // cell 0
    QString displayText(qsizetype row) const;      // cell 1
    QStringView strippedText(qsizetype row) const; // cell 2
    // Writes cell 1 at out (nothing when out is null) and returns its length.
    qsizetype writeDisplayText(QChar* out, qsizetype row) const;
    bool isAscii(qsizetype row) const { return rows_[size_t(row)].ascii; }
    // The first UTF-16 unit of cell 2, or -1 when cell 2 is empty; kept in the
    // row so that the header rule seldom needs the text itself.
    int strippedFirstUnit(qsizetype row) const
    {
        const Row& r = rows_[size_t(row)];
        return r.stripLength < r.length ? int(r.first) : -1;
    }
    // Hints for loops that visit rows out of order.
    void prefetchRow(qsizetype row) const { __builtin_prefetch(&rows_[size_t(row)]); }
    void prefetchEntry(qsizetype row) const { __builtin_prefetch(rows_[size_t(row)].text); }

    // The bytes rows are ordered by: with accented sort on, the ASCII form of
    // the sort key; with it off, the sort key itself in UTF-8, so that byte
    // order is code-point order. One key per row makes the order total and
    // consistent. A numeric key (isNumericText) is ASCII and so its own ASCII
    // form: against any ASCII key it lands where the plain code-point order
    // puts it; only against keys outside ASCII does its place follow their
    // ASCII forms instead of their code points.
    std::string_view compareKey(qsizetype row) const
    {
        const Row& r = rows_[size_t(row)];
        return std::string_view(r.key, r.keyLength);
    }

    // Row numbers in ascending order: by compareKey, rows with equal keys in
    // the order they were added. Descending is exactly this read backwards.
    std::vector<std::uint32_t> ascendingOrder() const;

private:
    // Plain values only, so a large list of rows is not zeroed before use.
    struct Row {
        const QChar* text;
        const char* key;
        std::uint32_t length;
        std::uint32_t keyLength;
        std::uint32_t stripLength; // characters the prefix and its space take
        char16_t first;            // first unit of the stripped text, when there is one
        bool ascii;
        QStringView entry() const { return QStringView(text, length); }
    };
    struct Line;
    struct Pending;
    using Lines = BufferVector<Line>;
    using Buckets = std::vector<std::vector<std::vector<Pending>>>; // [source part][hash part]

    Row makeRow(QStringView entry, std::string& scratch, KeyArena& arena) const;
    // The steps of acceptLines.
    bool readLines(QStringView source, const std::vector<qsizetype>& cuts, const std::vector<std::size_t>& firstLine,
                   Lines& lines, Buckets& buckets) const;
    bool readPart(QStringView source, qsizetype start, qsizetype end, std::size_t firstLine, std::size_t endLine,
                  Lines& lines, std::vector<std::vector<Pending>>& buckets) const;
    void makeRows(const Lines& lines, const std::vector<char>& duplicate);
    void checkdup(const Lines& lines, const Buckets& buckets, bool displayMovesHash,
                  std::vector<char>& duplicate) const;

    QStringList prefixes_;
    SortOptions options_;
    BufferVector<Row> rows_;
    std::vector<std::unique_ptr<KeyArena>> arenas_;
};

// The row order as a three-way comparison: negative when row r1 comes first
// ascending, positive when r2 does; rows with equal keys are ordered by their
// position, so no two rows compare equal and the order is total.
int Listbox1_CompareRows(const SortList& list, qsizetype r1, qsizetype r2);

} // namespace orvanel::sorting
