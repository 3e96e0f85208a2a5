#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/navigation/detail/NavMeshBuilder.h"

namespace {

// A 150 m field, four tiles each way, with a low block in every 20 m so each
// tile has work of its own: however the tiles are shared among the builder's
// threads, the same triangles give the same tiles in the same order.
TEST(NavMeshBuilderTest, ATiledBuildGivesTheSameMeshEveryTime)
{
    std::vector<eng::Vec3> v = {{-75, 0, -75}, {-75, 0, 75}, {75, 0, 75}, {75, 0, -75}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3};
    for (float x = -60; x <= 60; x += 20) {
        for (float z = -60; z <= 60; z += 20) {
            const int b = static_cast<int>(v.size());
            v.insert(v.end(), {{x - 2, 1, z - 2}, {x - 2, 1, z + 2}, {x + 2, 1, z + 2}, {x + 2, 1, z - 2}});
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
    const auto first = eng::NavMeshBuilder::build(v, idx, {});
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(first.mesh.tiles.size(), 16u);
    for (int run = 0; run < 3; ++run) {
        const auto again = eng::NavMeshBuilder::build(v, idx, {});
        EXPECT_EQ(again.mesh.tiles, first.mesh.tiles);
        EXPECT_EQ(again.mesh.polygons, first.mesh.polygons);
    }
}

// Two patches of ground thirty thousand kilometres apart: more tiles than a mesh
// can number, refused as such rather than counted past what an int holds.
TEST(NavMeshBuilderTest, GroundSpreadBeyondTheGridIsRefused)
{
    std::vector<eng::Vec3> v = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}, {3e7f, 0, 3e7f}, {3e7f, 0, 3e7f + 5}, {3e7f + 5, 0, 3e7f}};
    const auto result = eng::NavMeshBuilder::build(v, {0, 1, 2, 3, 4, 5}, {});
    EXPECT_NE(result.error.find("too large"), std::string::npos) << result.error;
    EXPECT_TRUE(result.mesh.empty());
}

} // namespace
