// The control-word table of the tokenizer. Every word of a file is looked up
// in it (a list file: two words per line), so it is one flat array probed
// with a cheap hash of the word's few bytes, not a node per word reached
// through a general-purpose string hash.
#pragma once

#include <QByteArrayView>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace orvanel::rtf {

template <typename Handler>
class RTFCommandTable {
public:
    void clear()
    {
        slots_.assign(kInitialSlots, Slot{});
        used_ = 0;
        seen_.fill(0);
    }

    // Adds a word or gives it a new handler. The word's bytes must outlive
    // the table (the reader's words are literals).
    void insert(std::string_view word, Handler handler)
    {
        if (slots_.empty())
            clear();
        // At most half full, so that a probe for a missing word ends soon.
        if (2 * (used_ + 1) > slots_.size())
            grow();
        Slot& slot = slots_[probe(word.data(), word.size())];
        if (!slot.used) {
            slot.used = true;
            slot.word = word;
            ++used_;
            seen_[filterRow(word.size())] |= filterBit(word.data(), word.size());
        }
        slot.handler = handler;
    }

    // The word's handler, or null.
    const Handler* find(QByteArrayView word) const
    {
        if (slots_.empty())
            return nullptr;
        // Most words of a file that the table lacks (\u, and \null for every
        // line end) are known to be missing without a probe.
        if ((seen_[filterRow(size_t(word.size()))] & filterBit(word.data(), size_t(word.size()))) == 0)
            return nullptr;
        const Slot& slot = slots_[probe(word.data(), size_t(word.size()))];
        return slot.used ? &slot.handler : nullptr;
    }

private:
    struct Slot {
        std::string_view word;
        Handler handler{};
        bool used = false;
    };
    static constexpr size_t kInitialSlots = 256;

    // A filter by length and second byte (the first letter of a word): a
    // word whose bit is clear is surely not in the table.
    static size_t filterRow(size_t size) { return size & 15; }
    static unsigned long long filterBit(const char* bytes, size_t size)
    {
        const auto second = static_cast<unsigned char>(size > 1 ? bytes[1] : size == 1 ? bytes[0] : 0);
        return 1ull << (second & 63);
    }

    // The length and three bytes tell the table's words well enough apart
    // (a shared slot only costs a compare) and cost one multiplication.
    static size_t hashOf(const char* bytes, size_t size)
    {
        if (size == 0)
            return 0;
        const auto byte = [&](size_t i) {
            return static_cast<unsigned long long>(static_cast<unsigned char>(bytes[i]));
        };
        const unsigned long long key = byte(size > 1 ? 1 : 0) | byte(size / 2) << 8 | byte(size - 1) << 16 | size << 24;
        const unsigned long long h = key * 0x9E3779B97F4A7C15ull;
        return size_t(h >> 32);
    }

    static bool sameBytes(const char* a, const char* b, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }

    // The slot that holds the word, or the empty slot where it would go.
    size_t probe(const char* bytes, size_t size) const
    {
        const size_t mask = slots_.size() - 1;
        for (size_t i = hashOf(bytes, size) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (!slot.used || (slot.word.size() == size && sameBytes(slot.word.data(), bytes, size)))
                return i;
        }
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.used)
                slots_[probe(slot.word.data(), slot.word.size())] = slot;
    }

    std::vector<Slot> slots_;
    size_t used_ = 0;
    std::array<unsigned long long, 16> seen_{};
};

} // namespace orvanel::rtf
