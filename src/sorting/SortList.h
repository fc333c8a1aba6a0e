// The hidden sort list (Listbox1 of the main window): one row per accepted
// entry, with each row's comparison key computed once when the row is added.
#pragma once

#include "sorting/SortOptions.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::sorting {

class SortList {
public:
    // The options a row's cells depend on; entries are views into a text that
    // must outlive the list.
    SortList(const QStringList& prefixes, const SortOptions& options);

    void reserve(qsizetype rows);
    void removeAll();
    // Appends the row [sort key, display text, stripped text] of an entry.
    void append(QStringView entry);

    qsizetype rowCount() const { return qsizetype(rows_.size()); }
    QStringView entry(qsizetype row) const { return rows_[size_t(row)].entry; }

    // The three cells of a row.
    QString sortKey(qsizetype row) const;     // cell 0
    QString displayText(qsizetype row) const; // cell 1
    QStringView strippedText(qsizetype row) const; // cell 2
    // Appends cell 1 to out (no temporary for ASCII entries).
    void appendDisplayText(QString& out, qsizetype row) const;
    bool isAscii(qsizetype row) const { return rows_[size_t(row)].ascii; }

    // The bytes the rows are ordered by: with accented sort on, the ASCII form
    // of the sort key; with it off, the sort key itself in UTF-8, so that byte
    // order is code-point order.
    std::string_view compareKey(qsizetype row) const
    {
        const Row& r = rows_[size_t(row)];
        return std::string_view(keys_.data() + r.keyOffset, r.keyLength);
    }

    // Row numbers in ascending order: by compareKey, rows with equal keys in
    // the order they were added. Descending is exactly this read backwards.
    std::vector<std::uint32_t> ascendingOrder() const;

private:
    struct Row {
        QStringView entry;
        std::size_t keyOffset = 0;
        std::uint32_t keyLength = 0;
        std::uint32_t stripLength = 0; // characters the prefix and its space take
        bool ascii = false;
    };

    QStringList prefixes_;
    SortOptions options_;
    std::vector<Row> rows_;
    std::string keys_;
};

// The row order as a three-way comparison: negative when row r1 comes first
// ascending, positive when r2 does; rows with equal keys are ordered by their
// position, so no two rows compare equal and the order is total.
int Listbox1_CompareRows(const SortList& list, qsizetype r1, qsizetype r2);

// The duplicate test: is an entry equal, letter case ignored, to the display
// text of a row already accepted? Case-folded display texts are kept by hash
// so each test costs one lookup instead of one comparison per row.
class DuplicateSet {
public:
    explicit DuplicateSet(const SortList& list, qsizetype expectedRows = 0);

    bool checkdup(QStringView entry) const;
    // Records the display text of the list's row (call after appending it).
    void add(qsizetype row);

private:
    static std::uint64_t foldedHash(QStringView text);
    std::uint64_t displayHash(qsizetype row) const;
    bool sameFolded(QStringView entry, qsizetype row) const;
    void grow();

    const SortList& list_;
    std::vector<std::uint32_t> slots_; // row + 1; 0 is empty
    std::vector<std::uint64_t> hashes_; // by row
    std::size_t used_ = 0;
};

} // namespace orvanel::sorting
