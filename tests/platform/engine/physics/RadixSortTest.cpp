/*
 * Compares eng::radixSort with std::stable_sort on items whose key is a pair of 64-bit numbers.
 * Each item also carries its arrival number, which is not part of the key, so two items with equal
 * keys that changed places are noticed. The tests draw items from a short list of keys, sort a
 * copy for the expected order, then sort the items themselves and compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "platform/engine/physics/RadixSort.h"

namespace {

using Key = std::pair<std::uint64_t, std::uint64_t>;

struct Item {
    Key key;
    int arrival = 0;
};

Key keyOf(const Item& item) { return item.key; }

// Items with keys drawn from `keys`, many of them repeated, in arrival order.
std::vector<Item> itemsFrom(const std::vector<Key>& keys, int count)
{
    std::mt19937 random(7u);
    // Both ends are included, hence the - 1; `keys` must not be empty, or the bound would wrap
    // round.
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);
    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        items.push_back({keys[pick(random)], i});
    }
    return items;
}

std::vector<Item> stableSorted(std::vector<Item> items)
{
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
    return items;
}

void expectSameOrder(const std::vector<Item>& actual, const std::vector<Item>& expected)
{
    // Stops this helper on a size mismatch, so the loop cannot index past the end of `expected`.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].key, expected[i].key) << "at " << i;
        EXPECT_EQ(actual[i].arrival, expected[i].arrival) << "at " << i;
    }
}

struct SortCase {
    const char* name;
    std::vector<Key> keys;
    int count;
};

// Each case makes the keys differ in other bytes, so other passes run or are skipped.
TEST(RadixSortTest, OrdersByKeyAndKeepsArrivalWithinAKey)
{
    // The first half decides and the second breaks ties, so the first case must come out as {1,
    // 2}, {1, 700}, {2, 2}, {3, 4}, {3, 9}, {700, 701}.
    const std::vector<SortCase> cases = {
        {"small serials, as a herd's", {{3, 9}, {3, 4}, {1, 700}, {2, 2}, {700, 701}, {1, 2}}, 500},
        {"only the high half differs", {{5, 1}, {1, 1}, {9, 1}}, 40},
        {"only the low half's top byte", {{0, 1ull << 63}, {0, 1}, {0, (1ull << 63) | 1}}, 40},
        {"serials beyond 32 bits", {{1ull << 40, 3}, {1ull << 33, 1ull << 50}, {7, 1ull << 33}, {7, 2}}, 300},
        {"one key for all", {{4, 4}}, 50},
        {"a single item", {{4, 4}}, 1},
    };
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Item> items = itemsFrom(c.keys, c.count);
        // Made before the sort below, which reorders `items` in place.
        const std::vector<Item> expected = stableSorted(items);
        std::vector<Item> scratch;
        eng::radixSort(items, scratch, keyOf);
        expectSameOrder(items, expected);
    }
}

// The scratch of one sort is reused by the next, as a tracker does every step.
TEST(RadixSortTest, ReusedScratchLeavesNoTrace)
{
    std::vector<Item> scratch;
    std::vector<Item> large = itemsFrom({{1, 2}, {2, 1}, {1, 300}}, 200);
    eng::radixSort(large, scratch, keyOf);
    // Five items after two hundred, with other keys: anything carried over in the scratch would
    // show as a wrong size, key or arrival.
    std::vector<Item> small = itemsFrom({{9, 9}, {8, 8}}, 5);
    const std::vector<Item> expected = stableSorted(small);
    eng::radixSort(small, scratch, keyOf);
    expectSameOrder(small, expected);
}

} // namespace
