// The sort list's rows, their comparison keys and the duplicate test.
#include "sorting/SortList.h"

#include "platform/ListLines.h"
#include "sorting/AsciiText.h"
#include "sorting/CaseMapping.h"
#include "sorting/EntryFunctions.h"
#include "sorting/Parallel.h"

#include <algorithm>
#include <cstring>

namespace orvanel::sorting {

namespace {

// Fewest text units a part of the line reading gets. A unit is read in a few
// nanoseconds, far less than a row is keyed in, so a part needs four times a
// sorting part's count (some thousands of typical entries) to outweigh the
// start of its thread.
constexpr std::size_t kSmallestTextPart = 4 * kSmallestRowPart;

// Keys are stored in blocks of a megabyte: a million keys cost a few dozen
// allocations, while a short list wastes no more than one block.
constexpr std::size_t kKeyBlockBytes = std::size_t(1) << 20;

// Eight key bytes from `from` on as one big-endian number (zeros past the
// end), so that most comparisons during the sort are integer comparisons.
std::uint64_t keyWord(std::string_view key, std::size_t from)
{
    std::uint64_t value = 0;
    const std::size_t end = std::min<std::size_t>(from + 8, key.size());
    for (std::size_t i = from; i < end; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(key[i])) << (56 - 8 * (i - from));
    return value;
}

// Open addressing over folded-text hashes of the accepted lines.
class FoldedHashTable {
public:
    // Room for `most` lines at a load of one half at most, so it never grows.
    explicit FoldedHashTable(std::size_t most)
        : slots_(std::max<std::size_t>(64, most * 2))
    {
    }

    // Calls same(text) for each stored line with this hash until it answers true.
    template <typename Same>
    bool find(std::uint64_t hash, Same&& same) const
    {
        for (std::size_t i = home(hash);; i = next(i)) {
            const Slot& slot = slots_[i];
            if (slot.text == nullptr)
                return false;
            if (slot.tag == tagOf(hash) && same(QStringView(slot.text, slot.length)))
                return true;
        }
    }

    // Two steps ahead of find: first the slot, later the text it points at.
    void prefetchSlot(std::uint64_t hash) const { __builtin_prefetch(&slots_[home(hash)]); }
    void prefetchText(std::uint64_t hash) const
    {
        const Slot& slot = slots_[home(hash)];
        if (slot.tag == tagOf(hash))
            __builtin_prefetch(slot.text);
    }

    // At most the number of lines given to the constructor; text is never
    // null (an empty entry is blank and never stored).
    void insert(std::uint64_t hash, QStringView text)
    {
        std::size_t i = home(hash);
        while (slots_[i].text != nullptr)
            i = next(i);
        slots_[i] = Slot{text.data(), std::uint32_t(text.size()), tagOf(hash)};
    }

private:
    // A slot keeps 32 bits of its hash besides the line's text; equal tags
    // are always confirmed by comparing the texts.
    struct Slot {
        const QChar* text = nullptr;
        std::uint32_t length = 0;
        std::uint32_t tag = 0;
    };
    static std::uint32_t tagOf(std::uint64_t hash) { return std::uint32_t(hash >> 24); }
    // The low 32 bits scaled to the table, which need not be a power of two.
    std::size_t home(std::uint64_t hash) const { return std::size_t(((hash & 0xffffffffu) * slots_.size()) >> 32); }
    std::size_t next(std::size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }

    std::vector<Slot> slots_;
};

// Where each of `parts` parts of the text begins: just after an entry end,
// so that no entry is cut; the last cut is one past the end of the text.
std::vector<qsizetype> cutAtEntryEnds(QStringView source, int parts)
{
    std::vector<qsizetype> cuts(size_t(parts) + 1, 0);
    cuts[size_t(parts)] = source.size() + 1;
    for (int part = 1; part < parts; ++part) {
        const qsizetype from = std::max(cuts[size_t(part) - 1], source.size() * part / parts);
        cuts[size_t(part)] = platform::entryEndFrom(source, from) + 1;
    }
    return cuts;
}

// The number of each part's first line (an entry, blank or not), and the
// count of all lines last: counted first, so that every part can fill its
// own slice of the lines.
std::vector<std::size_t> firstLineOfParts(QStringView source, const std::vector<qsizetype>& cuts)
{
    const int parts = int(cuts.size()) - 1;
    std::vector<std::size_t> firstLine(size_t(parts) + 1, 0);
    runParts(parts, [&](int part) {
        const qsizetype begin = cuts[size_t(part)];
        const qsizetype end = cuts[size_t(part) + 1];
        firstLine[size_t(part) + 1] =
            begin >= end ? 0 : std::size_t(platform::countEntryEnds(source.mid(begin, end - 1 - begin))) + 1;
    });
    for (int part = 0; part < parts; ++part)
        firstLine[size_t(part) + 1] += firstLine[size_t(part)];
    return firstLine;
}

} // namespace

const char* KeyArena::store(std::string_view bytes)
{
    if (blocks_.empty() || used_ + bytes.size() > capacity_) {
        capacity_ = std::max<std::size_t>(kKeyBlockBytes, bytes.size());
        blocks_.push_back(std::make_unique<char[]>(capacity_));
        used_ = 0;
    }
    char* place = blocks_.back().get() + used_;
    if (!bytes.empty())
        std::memcpy(place, bytes.data(), bytes.size());
    used_ += bytes.size();
    return place;
}

struct SortList::Line {
    const QChar* text;
    std::uint32_t length;
    bool blank;
    QStringView entry() const { return QStringView(text, length); }
};

// A line waiting for the duplicate test, with the hash of its folded text.
struct SortList::Pending {
    std::uint64_t hash;
    std::uint32_t line;
};

SortList::SortList(const QStringList& prefixes, const SortOptions& options)
    : prefixes_(prefixes)
    , options_(options)
{
}

void SortList::removeAll()
{
    rows_.clear();
    arenas_.clear();
}

SortList::Row SortList::makeRow(QStringView entry, std::string& scratch, KeyArena& arena) const
{
    const QStringView stripped = stripprefix(entry, prefixes_);
    Row row;
    row.text = entry.data();
    row.length = std::uint32_t(entry.size());
    row.stripLength = std::uint32_t(entry.size() - stripped.size());
    row.first = stripped.isEmpty() ? u'\0' : stripped[0].unicode();
    row.ascii = isAsciiText(entry);
    scratch.clear();
    appendCompareKey(scratch, stripped, options_.smartsort, options_.accentsort);
    row.key = arena.store(scratch);
    row.keyLength = std::uint32_t(scratch.size());
    return row;
}

void SortList::append(QStringView entry)
{
    if (arenas_.empty())
        arenas_.push_back(std::make_unique<KeyArena>());
    std::string scratch;
    rows_.push_back(makeRow(entry, scratch, *arenas_.front()));
}

void SortList::acceptLines(QStringView source)
{
    removeAll();
    const int parts = partsFor(std::size_t(source.size()), kSmallestTextPart, kPartsPerWorker);
    const std::vector<qsizetype> cuts = cutAtEntryEnds(source, parts);
    const std::vector<std::size_t> firstLine = firstLineOfParts(source, cuts);

    Lines lines(firstLine.back());
    // Equal folded texts have equal hashes, so the duplicate test can be
    // split by hash: each worker keeps its own table and sees its lines in order.
    const int hashParts = options_.checkdups ? partsFor(lines.size(), kSmallestRowPart, kPartsPerWorker) : 0;
    Buckets buckets(static_cast<std::size_t>(parts),
                    std::vector<std::vector<Pending>>(static_cast<std::size_t>(hashParts)));
    const bool displayMovesHash = readLines(source, cuts, firstLine, lines, buckets);

    std::vector<char> duplicate;
    if (options_.checkdups)
        checkdup(lines, buckets, displayMovesHash, duplicate);
    // The pending lines are done with: free them before the rows take their room.
    buckets.clear();

    makeRows(lines, duplicate);
}

// Fills each part's slice of lines and, when duplicates are checked, hands
// every non-blank line to the bucket of its hash. True when a case change
// gives some line's display text another hash than its own text.
bool SortList::readLines(QStringView source, const std::vector<qsizetype>& cuts,
                         const std::vector<std::size_t>& firstLine, Lines& lines, Buckets& buckets) const
{
    const int parts = int(cuts.size()) - 1;
    const int hashParts = buckets.empty() ? 0 : int(buckets.front().size());
    std::vector<char> displayMovesHash(size_t(parts), 0);
    runParts(parts, [&](int part) {
        const std::size_t count = firstLine[size_t(part) + 1] - firstLine[size_t(part)];
        for (auto& bucket : buckets[size_t(part)])
            bucket.reserve(count / size_t(hashParts) + count / size_t(hashParts) / 8 + 16);
        displayMovesHash[size_t(part)] =
            readPart(source, cuts[size_t(part)], cuts[size_t(part) + 1] - 1, firstLine[size_t(part)],
                     firstLine[size_t(part) + 1], lines, buckets[size_t(part)]);
    });
    return std::find(displayMovesHash.begin(), displayMovesHash.end(), 1) != displayMovesHash.end();
}

// Lines [firstLine, endLine) of the text from start up to end (where the
// part's last line ends); a line is an entry, split by endsEntry.
bool SortList::readPart(QStringView source, qsizetype start, qsizetype end, std::size_t firstLine, std::size_t endLine,
                        Lines& lines, std::vector<std::vector<Pending>>& buckets) const
{
    const bool checkdups = options_.checkdups;
    const int casechange = options_.casechange;
    const int hashParts = int(buckets.size());
    bool displayMovesHash = false;
    const QChar* data = source.data();
    for (std::size_t i = firstLine; i < endLine; ++i) {
        Line& line = lines[i];
        qsizetype feed = start;
        bool blank = true;
        // One pass finds the line's end, tells a blank line and, when
        // duplicates are checked, hashes the folded text.
        FoldedHasher hasher;
        bool hashed = checkdups;
        for (; feed < end; ++feed) {
            const char16_t c = data[feed].unicode();
            if (platform::endsEntry(c))
                break;
            if (blank && !QChar::isSpace(c))
                blank = false;
            if (hashed)
                hashed = hasher.add(c);
        }
        const QStringView entry = source.mid(start, feed - start);
        line.text = entry.data();
        line.length = std::uint32_t(entry.size());
        line.blank = blank;
        if (checkdups && !line.blank) {
            const std::uint64_t hash = hashed ? hasher.finish() : foldedHash(entry);
            buckets[size_t((hash >> 40) % std::uint64_t(hashParts))].push_back(Pending{hash, std::uint32_t(i)});
            // A case change outside ASCII can give the display text another hash.
            if (casechange != int(CaseChange::NoCase) && !displayMovesHash && !isAsciiText(entry)
                && foldedHash(docasechange(entry, casechange)) != hash)
                displayMovesHash = true;
        }
        start = feed + 1;
    }
    return displayMovesHash;
}

// The rows: accepted lines in order, a run of lines per worker. Counting
// first lets every worker write its own slice of the rows.
void SortList::makeRows(const Lines& lines, const std::vector<char>& duplicate)
{
    const int rowParts = partsFor(lines.size(), kSmallestRowPart, kPartsPerWorker);
    std::vector<std::size_t> firstRow(static_cast<std::size_t>(rowParts) + 1, 0);
    auto lineBound = [&](int part) { return lines.size() * std::size_t(part) / std::size_t(rowParts); };
    auto accepts = [&](std::size_t i) { return !lines[i].blank && (duplicate.empty() || !duplicate[i]); };
    runParts(rowParts, [&](int part) {
        std::size_t count = 0;
        for (std::size_t i = lineBound(part); i < lineBound(part + 1); ++i)
            count += accepts(i) ? 1 : 0;
        firstRow[size_t(part) + 1] = count;
    });
    for (int part = 0; part < rowParts; ++part)
        firstRow[size_t(part) + 1] += firstRow[size_t(part)];
    rows_.resize(firstRow.back());
    std::vector<KeyArena*> arenas;
    for (int part = 0; part < rowParts; ++part) {
        arenas_.push_back(std::make_unique<KeyArena>());
        arenas.push_back(arenas_.back().get());
    }
    runParts(rowParts, [&](int part) {
        std::string scratch;
        std::size_t row = firstRow[size_t(part)];
        const std::size_t end = lineBound(part + 1);
        for (std::size_t i = lineBound(part); i < end; ++i) {
            if (i + 8 < end)
                __builtin_prefetch(lines[i + 8].text);
            if (accepts(i))
                rows_[row++] = makeRow(lines[i].entry(), scratch, *arenas[size_t(part)]);
        }
    });
}

// Marks each line that equals, letter case ignored, the display text of a
// line accepted before it.
void SortList::checkdup(const Lines& lines, const Buckets& buckets, bool displayMovesHash,
                        std::vector<char>& duplicate) const
{
    duplicate.assign(lines.size(), 0);
    const int casechange = options_.casechange;
    auto sameAsDisplay = [&](QStringView entry, QStringView earlier) {
        return equalsDisplayText(entry, earlier, casechange);
    };

    if (displayMovesHash) {
        // Rare: one table, lines in order, display texts hashed on their own.
        FoldedHashTable table(lines.size());
        std::vector<Pending> all;
        for (const auto& sourcePart : buckets)
            for (const auto& bucket : sourcePart)
                all.insert(all.end(), bucket.begin(), bucket.end());
        std::sort(all.begin(), all.end(), [](const Pending& a, const Pending& b) { return a.line < b.line; });
        for (const Pending& pending : all) {
            const QStringView entry = lines[pending.line].entry();
            if (table.find(pending.hash, [&](QStringView earlier) { return sameAsDisplay(entry, earlier); }))
                duplicate[pending.line] = 1;
            else
                table.insert(foldedHash(docasechange(entry, casechange)), entry);
        }
        return;
    }

    const int hashParts = buckets.empty() ? 0 : int(buckets.front().size());
    runParts(hashParts, [&](int part) {
        std::size_t expected = 0;
        for (const auto& sourcePart : buckets)
            expected += sourcePart[size_t(part)].size();
        FoldedHashTable table(expected);
        for (const auto& sourcePart : buckets) {
            const std::vector<Pending>& bucket = sourcePart[size_t(part)];
            for (std::size_t k = 0; k < bucket.size(); ++k) {
                if (k + 12 < bucket.size())
                    table.prefetchSlot(bucket[k + 12].hash);
                if (k + 6 < bucket.size())
                    table.prefetchText(bucket[k + 6].hash);
                const Pending& pending = bucket[k];
                const QStringView entry = lines[pending.line].entry();
                if (table.find(pending.hash, [&](QStringView earlier) { return sameAsDisplay(entry, earlier); }))
                    duplicate[pending.line] = 1;
                else
                    table.insert(pending.hash, entry);
            }
        }
    });
}

QString SortList::sortKey(qsizetype row) const { return lowerCase(padthis(strippedText(row), options_.smartsort)); }

QString SortList::displayText(qsizetype row) const
{
    return docasechange(rows_[size_t(row)].entry(), options_.casechange);
}

QStringView SortList::strippedText(qsizetype row) const
{
    const Row& r = rows_[size_t(row)];
    return r.entry().mid(r.stripLength);
}

qsizetype SortList::writeDisplayText(QChar* out, qsizetype row) const
{
    return writeCaseChanged(out, rows_[size_t(row)].entry(), options_.casechange);
}

std::vector<std::uint32_t> SortList::ascendingOrder() const
{
    // The first twelve key bytes travel with each item: keys that share them
    // (long common beginnings) are few, and only those look at their rows.
    struct Item {
        std::uint64_t first;
        std::uint32_t second;
        std::uint32_t row;
    };
    BufferVector<Item> items(rows_.size());
    const int parts = partsFor(rows_.size(), kSmallestRowPart, kPartsPerWorker);
    runParts(parts, [&](int part) {
        const std::size_t begin = rows_.size() * size_t(part) / size_t(parts);
        const std::size_t end = rows_.size() * size_t(part + 1) / size_t(parts);
        for (std::size_t i = begin; i < end; ++i) {
            const Row& r = rows_[i];
            const std::string_view key(r.key, r.keyLength);
            items[i] = Item{keyWord(key, 0), std::uint32_t(keyWord(key, 8) >> 32), std::uint32_t(i)};
        }
    });
    parallelSort(items, [this](const Item& a, const Item& b) {
        if (a.first != b.first)
            return a.first < b.first;
        if (a.second != b.second)
            return a.second < b.second;
        const int c = compareKey(a.row).compare(compareKey(b.row));
        if (c != 0)
            return c < 0;
        return a.row < b.row;
    });
    std::vector<std::uint32_t> order(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].row;
    return order;
}

int Listbox1_CompareRows(const SortList& list, qsizetype r1, qsizetype r2)
{
    const int c = list.compareKey(r1).compare(list.compareKey(r2));
    if (c != 0)
        return c < 0 ? -1 : 1;
    return r1 < r2 ? -1 : (r1 > r2 ? 1 : 0);
}

} // namespace orvanel::sorting
