#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/engine/physics/ColumnTable.h"

namespace {

std::int64_t key(int x, int z) { return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z); }

// A block of columns round the origin, negative ones included, is many
// times the first capacity, so the table grows several times on the way.
TEST(ColumnTableTest, KeepsEveryColumnThroughGrowthAndFindsNoOthers)
{
    eng::ColumnTable<std::vector<int>> table;
    EXPECT_EQ(table.find(key(0, 0)), nullptr);
    for (int x = -20; x < 20; ++x) {
        for (int z = -20; z < 20; ++z) {
            table[key(x, z)].push_back(x * 100 + z);
        }
    }
    EXPECT_EQ(table.size(), 1600u);
    for (int x = -20; x < 20; ++x) {
        for (int z = -20; z < 20; ++z) {
            const std::vector<int>* column = table.find(key(x, z));
            ASSERT_NE(column, nullptr) << x << ", " << z;
            EXPECT_EQ(*column, std::vector<int>{x * 100 + z});
        }
    }
    EXPECT_EQ(table.find(key(20, 0)), nullptr);
    EXPECT_EQ(table.find(key(0, -21)), nullptr);

    // An existing column is the same one, not a second.
    table[key(3, -4)].push_back(7);
    EXPECT_EQ(table.size(), 1600u);
    EXPECT_EQ(*table.find(key(3, -4)), (std::vector<int>{296, 7}));
}

} // namespace
