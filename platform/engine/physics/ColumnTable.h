#pragma once

// Private to the physics layer: only its .cpp files and its tests include this.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Values by a 64-bit key in one open-addressed array, for the ray grid's
// columns. A ray looks up every column it crosses; here a lookup reads the
// slot that holds the key and the value together, where a node-based map
// first reads its bucket, then a node elsewhere in memory. Keys are never
// removed: a column stays, perhaps empty, once something has been filed in
// it, so the table holds at most the columns a level's objects have visited.
template <class Value> class ColumnTable {
public:
    ColumnTable() : slots_(kFirstCapacity) {}

    // The value under `key`, or nullptr.
    const Value* find(std::int64_t key) const
    {
        for (std::size_t i = home(key);; i = next(i)) {
            const Slot& s = slots_[i];
            if (!s.used) {
                return nullptr;
            }
            if (s.key == key) {
                return &s.value;
            }
        }
    }

    // The value under `key`, made empty if the key is new.
    Value& operator[](std::int64_t key)
    {
        if (Value* found = const_cast<Value*>(find(key))) {
            return *found;
        }
        if (2 * (used_ + 1) > slots_.size()) {
            grow();
        }
        return place(key, Value{});
    }

    std::size_t size() const { return used_; }

private:
    struct Slot {
        std::int64_t key = 0;
        bool used = false;
        Value value{};
    };
    static constexpr std::size_t kFirstCapacity = 64; // a power of two

    // Neighbouring columns differ in their low bits; the multiply spreads them.
    std::size_t home(std::int64_t key) const
    {
        const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(mixed >> 32) & (slots_.size() - 1);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    Value& place(std::int64_t key, Value value)
    {
        std::size_t i = home(key);
        while (slots_[i].used) {
            i = next(i);
        }
        slots_[i] = Slot{key, true, std::move(value)};
        ++used_;
        return slots_[i].value;
    }

    void grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        used_ = 0;
        for (Slot& s : old) {
            if (s.used) {
                place(s.key, std::move(s.value));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace eng
