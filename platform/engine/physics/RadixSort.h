#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

// Sorts `items` by a key of two 64-bit halves (high, low), keeping items
// with equal keys in the order they came. A physics step hands over several
// samples per animal, so a comparison sort's cost per sample grows with the
// herd; this least-significant-digit radix sort costs the same per item at
// any size. Only the bytes in which the keys differ are sorted on: serials
// that fit in two bytes take four passes. `scratch` is kept for its capacity.
template <class T, class KeyOf>
void radixSort(std::vector<T>& items, std::vector<T>& scratch, KeyOf keyOf)
{
    constexpr int kDigits = 16; // bytes of the key, least significant first
    if (items.size() < 2) {
        return;
    }
    const auto byteOf = [](const std::pair<std::uint64_t, std::uint64_t>& key, int digit) {
        const std::uint64_t half = digit < 8 ? key.second : key.first;
        return static_cast<std::size_t>((half >> (8 * (digit % 8))) & 0xffu);
    };

    // Which bytes differ anywhere: the rest cannot change the order.
    const auto first = keyOf(items.front());
    std::uint64_t differLow = 0;
    std::uint64_t differHigh = 0;
    for (const T& item : items) {
        const auto key = keyOf(item);
        differLow |= key.second ^ first.second;
        differHigh |= key.first ^ first.first;
    }
    std::array<int, kDigits> active{};
    int passes = 0;
    for (int digit = 0; digit < kDigits; ++digit) {
        const std::uint64_t differ = digit < 8 ? differLow : differHigh;
        if (((differ >> (8 * (digit % 8))) & 0xffu) != 0) {
            active[static_cast<std::size_t>(passes++)] = digit;
        }
    }

    // Every pass's counts in one read of the items.
    std::array<std::array<std::uint32_t, 256>, kDigits> counts;
    for (int p = 0; p < passes; ++p) {
        counts[static_cast<std::size_t>(p)].fill(0);
    }
    for (const T& item : items) {
        const auto key = keyOf(item);
        for (int p = 0; p < passes; ++p) {
            ++counts[static_cast<std::size_t>(p)][byteOf(key, active[static_cast<std::size_t>(p)])];
        }
    }

    scratch.resize(items.size());
    for (int p = 0; p < passes; ++p) {
        auto& starts = counts[static_cast<std::size_t>(p)];
        std::uint32_t next = 0;
        for (std::uint32_t& start : starts) {
            next += std::exchange(start, next);
        }
        const int digit = active[static_cast<std::size_t>(p)];
        for (T& item : items) {
            scratch[starts[byteOf(keyOf(item), digit)]++] = std::move(item);
        }
        items.swap(scratch);
    }
}

} // namespace eng
