/*
 * Checks the ground's height, colour and mesh, and the grass tufts built on top of it. Expected
 * values are taken from the ground's own fields, such as its size, relief and path width, so most
 * checks hold whatever the defaults are. Heights and colours are sampled at chosen points, while
 * meshes are read straight from their flat vertex arrays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/engine/render/GrassTufts.h"
#include "platform/engine/render/GroundSurface.h"

namespace {

using eng::GroundSurface;
using eng::Vec3;

// A ground with a straight path along X through the middle.
struct PathGround : GroundSurface {
    // The path runs along z = 0 and is 4 wide, so it reaches 2 to either side.
    PathGround()
    {
        pathPoints = {{-100, 0, 0}, {100, 0, 0}};
        pathWidth = 4.0f;
    }
};

// Distance between two colours as points in red, green and blue; alpha is left out.
float distance(const Vec3& a, const eng::Color& b) { return glm::length(a - Vec3(b.r, b.g, b.b)); }

TEST(GroundSurfaceTest, GentleInTheMiddleRisingIntoHillsAtTheRim)
{
    const GroundSurface g;
    float highestMiddle = -1e9f, lowestMiddle = 1e9f, highestRim = -1e9f;
    for (float x = -100.0f; x <= 100.0f; x += 3.7f) {
        for (float z = -100.0f; z <= 100.0f; z += 3.7f) {
            // The loops cover a square, so its corners beyond the flat circle are skipped.
            if (x * x + z * z > g.flatRadius * g.flatRadius) {
                continue;
            }
            const float h = g.heightAt(x, z);
            highestMiddle = std::max(highestMiddle, h);
            lowestMiddle = std::min(lowestMiddle, h);
        }
    }
    // Whoever stands at the object's height stands on it, give or take the grass.
    EXPECT_GE(lowestMiddle, 0.0f);
    EXPECT_LE(highestMiddle, g.relief + 1e-4f);
    // Walks a ring of radius 195 in steps of 0.3 radians. Only the highest point counts, so dips
    // between the hills are allowed.
    for (float a = 0.0f; a < 6.28f; a += 0.3f) {
        highestRim = std::max(highestRim, g.heightAt(195.0f * std::cos(a), 195.0f * std::sin(a)));
    }
    EXPECT_GT(highestRim, g.hills * 0.5f);
    // The same fields make the same ground; another seed another.
    GroundSurface other;
    other.seed = 2;
    // Exact equality: the height may depend on nothing but the fields and the point.
    EXPECT_EQ(GroundSurface().heightAt(171.3f, -12.9f), g.heightAt(171.3f, -12.9f));
    EXPECT_NE(other.heightAt(171.3f, -12.9f), g.heightAt(171.3f, -12.9f));
}

TEST(GroundSurfaceTest, PathsAndSlopesAreEarthAndTheRestGrass)
{
    const PathGround g;
    struct Case {
        // The slope is handed to colourAt rather than measured, so the last row can make a bank of
        // a spot that is grass when level.
        float x, z, slope;
        bool earth;
    } cases[] = {
        {10, 0, 0, true},    // on the path
        {-60, 1.2f, 0, true}, // inside its width
        {10, 20, 0, false},  // well off it
        {10, 20, 0.9f, true}, // a steep bank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.z << " slope " << c.slope);
        const Vec3 colour = g.colourAt(c.x, c.z, c.slope);
        const float toEarth = distance(colour, g.earth);
        // Grass has two colours, and being near either one is enough.
        const float toGrass = std::min(distance(colour, g.grass), distance(colour, g.dryGrass));
        EXPECT_EQ(toEarth < toGrass, c.earth) << toEarth << " " << toGrass;
    }
}

TEST(GroundSurfaceTest, MeshHasAColourForEveryVertexAndNormalsThatFaceUp)
{
    GroundSurface g;
    g.cells = 20;
    const eng::MeshData mesh = g.mesh();
    // Twenty cells a side need 21 vertices a side, 441 in all, and two triangles a cell make 800.
    ASSERT_EQ(mesh.vertexCount(), 21u * 21u);
    EXPECT_EQ(mesh.colors.size(), static_cast<std::size_t>(mesh.vertexCount()) * 3);
    EXPECT_EQ(mesh.triangleCount(), 20u * 20u * 2);
    for (std::size_t v = 0; v < mesh.vertexCount(); ++v) {
        // A vertex takes six floats, the position and then the normal, so offset 4 is the normal's
        // y.
        EXPECT_GT(mesh.vertices[v * 6 + 4], 0.0f);
    }
    // Corner to corner it spans the size.
    EXPECT_FLOAT_EQ(mesh.vertices[0], -g.size / 2);
    EXPECT_FLOAT_EQ(mesh.vertices[(mesh.vertexCount() - 1) * 6], g.size / 2);
}

TEST(GroundSurfaceTest, FieldsOutOfRangeAreNamed)
{
    struct Case {
        const char* what;
        // Spoils one field of a fresh ground, so the message can only be about that field. The two
        // rows for cells try a value too low and one too high.
        void (*spoil)(GroundSurface&);
    } cases[] = {
        {"size", [](GroundSurface& g) { g.size = 0.0f; }},
        {"cells", [](GroundSurface& g) { g.cells = 1; }},
        {"cells", [](GroundSurface& g) { g.cells = 100000; }},
        {"finite", [](GroundSurface& g) { g.relief = std::numeric_limits<float>::quiet_NaN(); }},
    };
    EXPECT_EQ(GroundSurface().problem(), "");
    for (const Case& c : cases) {
        GroundSurface g;
        c.spoil(g);
        EXPECT_NE(g.problem().find(c.what), std::string::npos) << g.problem();
    }
}

TEST(GroundSurfaceTest, TuftsGrowRoundTheCameraOnTheGroundAndOffThePath)
{
    const PathGround g;
    const eng::Vec2 camera(7.0f, 3.0f);
    const eng::MeshData tufts = eng::GrassTufts::build(g, camera);
    ASSERT_GT(tufts.vertexCount(), 300u);
    EXPECT_EQ(tufts.colors.size(), static_cast<std::size_t>(tufts.vertexCount()) * 3);
    for (std::size_t v = 0; v < tufts.vertexCount(); ++v) {
        const float x = tufts.vertices[v * 6], y = tufts.vertices[v * 6 + 1], z = tufts.vertices[v * 6 + 2];
        ASSERT_LT(glm::length(eng::Vec2(x, z) - camera), eng::GrassTufts::kRadius + 1.0f);
        // The path's half width is 2 and the check allows 0.5 less, since the blades spread out
        // around their root.
        ASSERT_GT(g.pathDistance(x, z), g.pathWidth * 0.5f - 0.5f) << x << "," << z;
        // Nothing floats: every tuft and stone starts at the ground.
        ASSERT_GT(y, g.heightAt(x, z) - 0.15f);
        ASSERT_LT(y, g.heightAt(x, z) + 0.6f);
    }
    // Moving within a cell keeps the tufts where they are.
    const eng::MeshData again = eng::GrassTufts::build(g, camera + eng::Vec2(0.01f, 0.0f));
    // Equal keys must mean equal vertices, so a caller can tell from the key alone that the tufts
    // are unchanged.
    EXPECT_EQ(eng::GrassTufts::cellKey(camera), eng::GrassTufts::cellKey(camera + eng::Vec2(0.01f, 0.0f)));
    EXPECT_EQ(again.vertices, tufts.vertices);
}

} // namespace
