// The sort list's rows, their comparison keys and the duplicate test.
#include "sorting/SortList.h"

#include "sorting/EntryFunctions.h"

#include <algorithm>
#include <cstring>

namespace orvanel::sorting {

namespace {

bool isAsciiText(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The first eight key bytes as one big-endian number, so that most
// comparisons during the sort are a single integer comparison.
std::uint64_t keyPrefix(std::string_view key)
{
    std::uint64_t value = 0;
    const std::size_t n = std::min<std::size_t>(8, key.size());
    for (std::size_t i = 0; i < n; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(key[i])) << (56 - 8 * i);
    return value;
}

} // namespace

SortList::SortList(const QStringList& prefixes, const SortOptions& options)
    : prefixes_(prefixes), options_(options)
{
}

void SortList::reserve(qsizetype rows)
{
    rows_.reserve(size_t(rows));
    keys_.reserve(size_t(rows) * 16);
}

void SortList::removeAll()
{
    rows_.clear();
    keys_.clear();
}

void SortList::append(QStringView entry)
{
    const QStringView stripped = stripprefix(entry, prefixes_);
    Row row;
    row.entry = entry;
    row.stripLength = std::uint32_t(entry.size() - stripped.size());
    row.ascii = isAsciiText(entry);
    row.keyOffset = keys_.size();

    if (row.ascii) {
        // Lower case and pad the digit runs straight into the key bytes; for an
        // ASCII key that is its ASCII form and its UTF-8 form alike.
        std::ptrdiff_t runStart = -1;
        auto flush = [&] {
            if (runStart < 0)
                return;
            const std::size_t run = keys_.size() - std::size_t(runStart);
            if (run < std::size_t(kPadWidth))
                keys_.insert(std::size_t(runStart), std::size_t(kPadWidth) - run, '0');
            runStart = -1;
        };
        for (QChar qc : stripped) {
            const char16_t c = qc.unicode();
            if (options_.smartsort && c >= u'0' && c <= u'9') {
                if (runStart < 0)
                    runStart = std::ptrdiff_t(keys_.size());
                keys_.push_back(char(c));
                continue;
            }
            flush();
            keys_.push_back(char((c >= u'A' && c <= u'Z') ? c + 32 : c));
        }
        flush();
    } else {
        const QString key = padthis(stripped, options_.smartsort).toLower();
        if (options_.accentsort)
            appendAsciiForm(keys_, key);
        else
            keys_.append(key.toUtf8().toStdString());
    }
    row.keyLength = std::uint32_t(keys_.size() - row.keyOffset);
    rows_.push_back(row);
}

QString SortList::sortKey(qsizetype row) const
{
    return padthis(strippedText(row), options_.smartsort).toLower();
}

QString SortList::displayText(qsizetype row) const
{
    return docasechange(rows_[size_t(row)].entry, options_.casechange);
}

QStringView SortList::strippedText(qsizetype row) const
{
    const Row& r = rows_[size_t(row)];
    return r.entry.mid(r.stripLength);
}

void SortList::appendDisplayText(QString& out, qsizetype row) const
{
    appendCaseChanged(out, rows_[size_t(row)].entry, options_.casechange);
}

std::vector<std::uint32_t> SortList::ascendingOrder() const
{
    struct Item {
        std::uint64_t prefix;
        std::uint32_t row;
    };
    std::vector<Item> items(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i)
        items[i] = Item{keyPrefix(compareKey(qsizetype(i))), std::uint32_t(i)};
    std::sort(items.begin(), items.end(), [this](const Item& a, const Item& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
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

DuplicateSet::DuplicateSet(const SortList& list, qsizetype expectedRows) : list_(list)
{
    std::size_t capacity = 64;
    while (capacity < std::size_t(expectedRows) * 2)
        capacity *= 2;
    slots_.assign(capacity, 0);
    hashes_.reserve(size_t(expectedRows));
}

std::uint64_t DuplicateSet::foldedHash(QStringView text)
{
    // FNV-1a over the folded UTF-16 units; ASCII texts fold by lowering.
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](char16_t unit) {
        hash ^= unit;
        hash *= 1099511628211ull;
    };
    if (isAsciiText(text)) {
        for (QChar qc : text) {
            const char16_t c = qc.unicode();
            mix((c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c);
        }
    } else {
        const QString folded = caseFoldedForComparison(text);
        for (QChar qc : folded)
            mix(qc.unicode());
    }
    // Spread the bits so that the low ones make a good slot number.
    hash ^= hash >> 29;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 32;
    return hash;
}

std::uint64_t DuplicateSet::displayHash(qsizetype row) const
{
    // An ASCII entry's display text differs from it in letter case only.
    if (list_.isAscii(row))
        return foldedHash(list_.entry(row));
    return foldedHash(list_.displayText(row));
}

bool DuplicateSet::sameFolded(QStringView entry, qsizetype row) const
{
    if (list_.isAscii(row) && isAsciiText(entry))
        return entry.compare(list_.entry(row), Qt::CaseInsensitive) == 0;
    return caseFoldedForComparison(entry) == caseFoldedForComparison(list_.displayText(row));
}

bool DuplicateSet::checkdup(QStringView entry) const
{
    if (used_ == 0)
        return false;
    const std::uint64_t hash = foldedHash(entry);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::size_t(hash) & mask;; i = (i + 1) & mask) {
        const std::uint32_t slot = slots_[i];
        if (slot == 0)
            return false;
        if (hashes_[slot - 1] == hash && sameFolded(entry, qsizetype(slot - 1)))
            return true;
    }
}

void DuplicateSet::add(qsizetype row)
{
    if (std::size_t(row) >= hashes_.size())
        hashes_.resize(std::size_t(row) + 1, 0);
    hashes_[size_t(row)] = displayHash(row);
    if ((used_ + 1) * 2 > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = std::size_t(hashes_[size_t(row)]) & mask;
    while (slots_[i] != 0)
        i = (i + 1) & mask;
    slots_[i] = std::uint32_t(row + 1);
    ++used_;
}

void DuplicateSet::grow()
{
    std::vector<std::uint32_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint32_t slot : old) {
        if (slot == 0)
            continue;
        std::size_t i = std::size_t(hashes_[slot - 1]) & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

} // namespace orvanel::sorting
