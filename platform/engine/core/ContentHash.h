#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// A 64-bit FNV-1a hash fed piece by piece: the same bytes in the same order
// give the same value on every run and every machine of one byte order.
// It tells apart contents that differ, as a cache key or a checksum against
// damage; it is no defence against someone forging a file.
class ContentHash {
public:
    ContentHash& add(const void* data, std::size_t size);
    template <class T> ContentHash& addValue(const T& value) { return add(&value, sizeof(value)); }
    std::uint64_t value() const { return state_; }

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

} // namespace eng
