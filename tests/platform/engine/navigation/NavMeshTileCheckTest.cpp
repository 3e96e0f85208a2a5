/*
 * Takes a real tile from the mesh builder, spoils one value in it and checks that the tile check
 * names the fault. Tile finds Detour's arrays within the raw bytes from the counts in the tile's
 * header, so that a forgery can write straight into them. The untouched tile must pass, since
 * otherwise a refusal would say nothing about the forgery.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>

#include "platform/engine/navigation/detail/NavMeshBuilder.h"
#include "platform/engine/navigation/detail/NavMeshTileCheck.h"

namespace {

// One tile of a 10 m square with a block in it, as the builder makes it.
std::vector<unsigned char> squareTile()
{
    std::vector<eng::Vec3> v = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5},
                                {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1},  {1, 1, -1}};
    std::vector<int> idx = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    auto result = eng::NavMeshBuilder::build(v, idx, {});
    EXPECT_EQ(result.mesh.tiles.size(), 1u);
    // With no tile built, at() throws and fails the test instead of reading past an empty vector.
    return result.mesh.tiles.at(0);
}

// The tile's arrays where Detour finds them.
struct Tile {
    // A reference, so forgeries change the caller's bytes, which must outlive this view.
    std::vector<unsigned char>& data;
    dtMeshHeader* header() { return reinterpret_cast<dtMeshHeader*>(data.data()); }
    unsigned char* after(std::size_t bytes) { return data.data() + dtAlign4(static_cast<int>(bytes)); }
    // The arrays follow one another: header, vertices of three floats, polygons, links, detail
    // meshes, detail vertices, detail triangles of four bytes, then the search tree. Each offset
    // is worked out from the header's present counts, so once a forgery changes a count, the
    // arrays behind it can no longer be found through this view.
    dtPoly* polys() { return reinterpret_cast<dtPoly*>(after(sizeof(dtMeshHeader)) + dtAlign4(12 * header()->vertCount)); }
    dtPolyDetail* details()
    {
        return reinterpret_cast<dtPolyDetail*>(reinterpret_cast<unsigned char*>(polys()) +
                                               dtAlign4(static_cast<int>(sizeof(dtPoly)) * header()->polyCount) +
                                               dtAlign4(static_cast<int>(sizeof(dtLink)) * header()->maxLinkCount));
    }
    unsigned char* detailTris()
    {
        return reinterpret_cast<unsigned char*>(details()) +
               dtAlign4(static_cast<int>(sizeof(dtPolyDetail)) * header()->detailMeshCount) +
               dtAlign4(12 * header()->detailVertCount);
    }
    dtBVNode* tree() { return reinterpret_cast<dtBVNode*>(detailTris() + dtAlign4(4 * header()->detailTriCount)); }
};

struct Forgery {
    const char* name;
    std::function<void(Tile&)> apply;
    const char* problem;
};

// Several values are the first that is out of range. Vertices count from 0, so vertCount is one
// too far; neighbours are stored as index plus one, with 0 for none, so polyCount + 1 is. A tree
// node holds a polygon index when it is a leaf and a negative number of nodes to skip otherwise,
// so from node 0 a skip of bvNodeCount + 1 lands beyond the end.
const Forgery kForgeries[] = {
    {"PolygonCornerPastTheVertices", [](Tile& t) { t.polys()[0].verts[1] = static_cast<unsigned short>(t.header()->vertCount); },
     "refers past the tile"},
    {"NeighbourPastThePolygons",
     [](Tile& t) { t.polys()[0].neis[0] = static_cast<unsigned short>(t.header()->polyCount + 1); },
     "refers past the tile"},
    {"DetailPastItsTriangles", [](Tile& t) { t.details()[0].triCount = 250; }, "runs past the tile"},
    {"DetailCornerItLacks", [](Tile& t) { t.detailTris()[0] = 200; }, "names a corner it lacks"},
    {"TreeLeafPastThePolygons", [](Tile& t) { t.tree()[0].i = t.header()->polyCount; }, "search tree refers past"},
    {"TreeSkipPastTheEnd", [](Tile& t) { t.tree()[0].i = -(t.header()->bvNodeCount + 1); }, "search tree refers past"},
    {"NoRoomForLinks", [](Tile& t) { t.header()->maxLinkCount = 0; }, "no room for links"},
    {"NotANumberScale", [](Tile& t) { t.header()->bvQuantFactor = std::numeric_limits<float>::quiet_NaN(); },
     "out of range"},
};

class NavMeshTileCheckTest : public ::testing::TestWithParam<Forgery> {};

// A suite name of its own, because GoogleTest does not let TEST share one with the TEST_P fixture.
TEST(NavMeshTileCheck, TakesATileAsBuilt)
{
    std::vector<unsigned char> tile = squareTile();
    EXPECT_EQ(eng::NavMeshTileCheck::problemWith(tile.data(), tile.size(), 1 << 16), "");
    EXPECT_NE(eng::NavMeshTileCheck::problemWith(tile.data(), tile.size() - 4, 1 << 16), "");
    // Ten bytes cannot hold the header, so the size has to be looked at before any count is read.
    EXPECT_NE(eng::NavMeshTileCheck::problemWith(tile.data(), 10, 1 << 16), "");
}

TEST_P(NavMeshTileCheckTest, RefusesAForgedTile)
{
    std::vector<unsigned char> data = squareTile();
    Tile tile{data};
    // The tree forgeries write to node 0, which must exist.
    ASSERT_GT(tile.header()->bvNodeCount, 0);
    GetParam().apply(tile);
    const std::string problem = eng::NavMeshTileCheck::problemWith(data.data(), data.size(), 1 << 16);
    EXPECT_NE(problem.find(GetParam().problem), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(Forgeries, NavMeshTileCheckTest, ::testing::ValuesIn(kForgeries),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
