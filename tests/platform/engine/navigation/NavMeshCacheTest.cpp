/*
 * Runs one engine after another on the same temporary cache folder to show when a navigation mesh
 * is taken from its file and when it is built again. The first game leaves Field.navmesh behind;
 * later ones either keep it or replace it, which meshWasKept, the log and the paths found along
 * fixed walks tell apart. The damage tests change the file's bytes between two games and expect a
 * warning that names the file and the reason, the same paths as before, and a good file
 * afterwards. A cache that cannot be written must not cost the game its mesh.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/engine/core/ContentHash.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/navigation/detail/NavMeshCacheFormat.h"
#include "platform/engine/navigation/Navigation.h"
#include "tests/support/TempDir.h"

namespace {

using eng::Vec3;
using nlohmann::json;
using Bytes = std::string;

// 60 m of ground, two tiles each way, with a wall across the middle that
// sits astride a tile border; `wallX` moves it.
json fieldScene(float wallX = 0.0f)
{
    // The extra pair of braces makes the component list an array holding one object; without it
    // the JSON library would make the list itself an object.
    json ground = {{"name", "Ground"}, {"components", {{{"type", "TestWalkable"}, {"size", {60, 0, 60}}}}}};
    json wall = {{"name", "Wall"},
                 {"position", {wallX, 0, 0}},
                 {"components", {{{"type", "TestWalkable"}, {"size", {30, 2, 1}}}}}};
    return {{"objects", {ground, wall}}};
}

// All three straight lines cross z = 0 at x = 0. The wall reaches from x = -15 to 15 there, or
// from -3 to 27 when moved by 12, so it is in the way both times, but its ends, and with them the
// ways round, differ.
const std::vector<std::pair<Vec3, Vec3>> kWalks = {
    {{-25, 0, -25}, {25, 0, 25}}, {{0, 0, -10}, {0, 0, 10}}, {{20, 0, -5}, {-20, 0, 5}}};

// A game with its cache in `folder`, the field loaded.
struct Game {
    std::unique_ptr<eng::Engine> engine;

    Game(const std::filesystem::path& folder, const json& scene)
    {
        eng::EngineConfig config{{}, {}, 1234u};
        // The folder must be in the configuration before the engine is made from it, and the
        // subsystems must be installed before the load, which is when the mesh is built or taken
        // from the file.
        config.cacheDir = folder;
        engine = std::make_unique<eng::Engine>(config);
        eng::installSubsystems(*engine, {});
        // The scene's name gives the cache file its name, which the fixture's file() relies on.
        engine->loadSceneFromJson("Field", scene);
    }

    eng::Navigation& navigation() { return *engine->subsystem<eng::Navigation>(); }

    // A walk without a route gives an empty optional, so comparing two results checks both which
    // walks succeed and the exact points of each path.
    std::vector<std::optional<std::vector<Vec3>>> paths()
    {
        std::vector<std::optional<std::vector<Vec3>>> out;
        for (const auto& [from, to] : kWalks) {
            out.push_back(navigation().calculatePath(from, to));
        }
        return out;
    }
};

class NavMeshCacheTest : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "Field.navmesh"; }

    Bytes bytes() const
    {
        std::ifstream in(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next game reads them. Binary mode keeps them from being altered as line ends.
    void overwrite(const Bytes& b) const { std::ofstream(file(), std::ios::binary | std::ios::trunc) << b; }

    testing_support::TempDir dir;
};

TEST_F(NavMeshCacheTest, TheSecondLoadTakesTheKeptMeshAndFindsTheSamePaths)
{
    Game first(dir.path(), fieldScene());
    ASSERT_TRUE(first.navigation().hasMesh());
    EXPECT_FALSE(first.navigation().meshWasKept());
    ASSERT_TRUE(std::filesystem::exists(file()));
    const auto built = first.paths();
    // The long walk goes round the wall, over the tiles' borders.
    ASSERT_TRUE(built[0] && built[0]->size() > 2);
    ASSERT_TRUE(built[1] && built[1]->size() > 2);

    // Capture starts after the first game, so the lines belong to the second alone; a mesh taken
    // from the file logs nothing.
    eng::LogCapture log;
    Game second(dir.path(), fieldScene());
    EXPECT_TRUE(second.navigation().meshWasKept());
    EXPECT_EQ(second.navigation().polygonCount(), first.navigation().polygonCount());
    EXPECT_EQ(second.paths(), built);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(NavMeshCacheTest, MovedWalkableGeometryIsBuiltAgainAndKeptInstead)
{
    // This game is gone by the end of the statement, but its cache file stays for the next one.
    const auto before = Game(dir.path(), fieldScene()).paths();
    eng::LogCapture log;
    Game moved(dir.path(), fieldScene(12.0f));
    EXPECT_FALSE(moved.navigation().meshWasKept());
    EXPECT_NE(moved.paths(), before);
    ASSERT_EQ(log.lines().size(), 1u);
    // Changed geometry is an ordinary reason to build again and is logged as information, whereas
    // a damaged file gives a warning.
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Info);
    EXPECT_NE(log.lines()[0].text.find("built from other walkable geometry"), std::string::npos);

    // The file now holds the moved wall's mesh, so the same scene is served from it.
    Game again(dir.path(), fieldScene(12.0f));
    EXPECT_TRUE(again.navigation().meshWasKept());
    EXPECT_EQ(again.paths(), moved.paths());
}

// What is stored after the checksum's bytes: rewriting the sum makes a
// forged file that only the checks behind the checksum can catch.
void resum(Bytes& b)
{
    // The last eight bytes hold the sum of everything before them. The file must be at least that
    // long, or the subtraction wraps round.
    const std::size_t body = b.size() - sizeof(std::uint64_t);
    const std::uint64_t sum = eng::ContentHash().add(b.data(), body).value();
    std::memcpy(b.data() + body, &sum, sizeof(sum));
}

void putU32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(b.data() + at, &v, sizeof(v)); }

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    const char* logged;
};

// Where the first tile's size and then its own header begin.
constexpr std::size_t kFirstTile = eng::NavMeshCacheFormat::kHeaderBytes;
// Skips the tile's four-byte size and then the six four-byte fields that stand before polyCount in
// Detour's dtMeshHeader.
constexpr std::size_t kTilePolygonCount = kFirstTile + 4 + 24;

// The expected texts also fix the order of the checks: a wrong magic or version is reported as
// such although the checksum no longer fits either. Damage meant for the later checks therefore
// has to call resum. The version case expects "format 2", which holds while kVersion is 1.
const Damage kDamages[] = {
    {"Empty", [](Bytes& b) { b.clear(); }, "it is empty"},
    {"CutShort", [](Bytes& b) { b.resize(b.size() / 2); }, "checksum does not match"},
    {"CutInTheHeader", [](Bytes& b) { b.resize(20); }, "cut short"},
    {"FlippedByte", [](Bytes& b) { b[b.size() / 3] ^= 0x10; }, "checksum does not match"},
    {"WrongMagic", [](Bytes& b) { b[0] = 'X'; }, "not a navigation mesh file"},
    {"WrongVersion", [](Bytes& b) { putU32(b, 8, eng::NavMeshCacheFormat::kVersion + 1); }, "is of format 2"},
    {"TileLongerThanTheFile",
     [](Bytes& b) {
         putU32(b, kFirstTile, 1u << 30);
         resum(b);
     },
     "runs past the end of the file"},
    {"TileCountsLie",
     [](Bytes& b) {
         putU32(b, kTilePolygonCount, 5000);
         resum(b);
     },
     "polygon counts do not agree"},
    {"BytesAfterTheLastTile",
     [](Bytes& b) {
         // Inserted before the sum, not after it, so that the sum stays in the last eight bytes
         // where resum writes it.
         b.insert(b.size() - sizeof(std::uint64_t), "extra");
         resum(b);
     },
     "follow its last tile"},
};

class DamagedNavMeshCacheTest : public NavMeshCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedNavMeshCacheTest, IsNotTrustedButBuiltAgainAndReplaced)
{
    const auto built = Game(dir.path(), fieldScene()).paths();
    Bytes b = bytes();
    GetParam().apply(b);
    overwrite(b);

    eng::LogCapture log;
    Game damaged(dir.path(), fieldScene());
    EXPECT_FALSE(damaged.navigation().meshWasKept());
    EXPECT_EQ(damaged.paths(), built);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(file().string()), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(GetParam().logged), std::string::npos) << log.lines()[0].text;

    EXPECT_TRUE(Game(dir.path(), fieldScene()).navigation().meshWasKept()); // the file was made whole again
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Files, DamagedNavMeshCacheTest, ::testing::ValuesIn(kDamages),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavMeshCacheTest, AFolderThatCannotBeWrittenStillGivesAMesh)
{
    // A plain file where the cache folder should be.
    dir.write("blocked", "x");
    eng::LogCapture log;
    // Nothing can be created beneath a plain file, so the write fails whatever rights the test
    // runs with.
    Game game(dir.path() / "blocked", fieldScene());
    EXPECT_TRUE(game.navigation().hasMesh());
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().text.find("could not be kept"), std::string::npos) << log.lines().back().text;
}

} // namespace
