#pragma once
// A map from short words to what was worked out about them, for texts of
// millions of words: open addressing over 64-bit hashes, values that never
// move once made. Most words get the default value; for those the hash alone
// answers, so a lookup touches one cache line. Two words with one hash are
// too rare to matter, and then only a default answer can be wrong.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::layoutfix {

template <typename Value> class WordCache
{
public:
    // The value stored for `word` with `tag`; nullptr when there is none.
    const Value* find(std::u16string_view word, std::uint8_t tag) const
    {
        if (slots_.empty())
            return nullptr;
        const std::uint64_t hash = hashOf(word, tag);
        Recent& recent = recent_[recentIndex(hash)];
        if (recent.hash == hash) {
            if (recent.entry == nullptr)
                return &default_;
            if (recent.entry->tag == tag && recent.entry->word == word)
                return &recent.entry->value;
        }
        for (std::size_t i = hash & mask(); slots_[i].hash != 0; i = (i + 1) & mask()) {
            const Slot& slot = slots_[i];
            if (slot.hash == hash) {
                if (slot.entry == nullptr) {
                    recent = {hash, nullptr};
                    return &default_;
                }
                if (slot.entry->tag == tag && slot.entry->word == word) {
                    recent = {hash, slot.entry};
                    return &slot.entry->value;
                }
            }
        }
        return nullptr;
    }

    // Stores a value for a word not yet there.
    const Value& insert(std::u16string_view word, std::uint8_t tag, Value value)
    {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        ++used_;
        const std::uint64_t hash = hashOf(word, tag);
        if (value == default_) {
            place({hash, nullptr});
            recent_[recentIndex(hash)] = {hash, nullptr};
            return default_;
        }
        entries_.push_back({std::u16string(word), tag, std::move(value)});
        place({hash, &entries_.back()});
        recent_[recentIndex(hash)] = {hash, &entries_.back()};
        return entries_.back().value;
    }

private:
    struct Entry
    {
        std::u16string word;
        std::uint8_t tag;
        Value value;
    };
    struct Slot
    {
        std::uint64_t hash = 0;       // 0: empty
        const Entry* entry = nullptr; // nullptr: the default value
    };

    // The words met last, one per place by hash: the common words of a text
    // are answered from here, which stays in the processor's cache while the
    // table of every word met does not. nullptr: the default value.
    struct Recent
    {
        std::uint64_t hash = 0;
        const Entry* entry = nullptr;
    };
    static constexpr std::size_t RecentSize = std::size_t(1) << 15;

    static std::size_t recentIndex(std::uint64_t hash) { return (hash >> 40) & (RecentSize - 1); }

    std::size_t mask() const { return slots_.size() - 1; }

    // FNV-1a over the code units, then a full mix (MurmurHash3's
    // finaliser), so that every bit of the hash depends on every unit; never 0.
    static std::uint64_t hashOf(std::u16string_view word, std::uint8_t tag)
    {
        // The tag goes in as a unit of its own: XORed into the start, it
        // would cancel against the first character's bits.
        std::uint64_t hash = (14695981039346656037ull ^ tag) * 1099511628211ull;
        for (const char16_t c : word)
            hash = (hash ^ c) * 1099511628211ull;
        hash ^= word.size();
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        hash *= 0xc4ceb9fe1a85ec53ull;
        hash ^= hash >> 33;
        return hash == 0 ? 1 : hash;
    }

    void place(Slot slot)
    {
        std::size_t i = slot.hash & mask();
        while (slots_[i].hash != 0)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }

    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        for (const Slot& slot : old)
            if (slot.hash != 0)
                place(slot);
    }

    std::vector<Slot> slots_;
    mutable std::vector<Recent> recent_ = std::vector<Recent>(RecentSize);
    std::deque<Entry> entries_;
    std::size_t used_ = 0;
    const Value default_{};
};

} // namespace velmor::layoutfix
