/*
 * Checks generated meshes as plain vertex and index data, without opening a window. Both tests
 * take a MeshData from ProceduralMeshes and hand it to expectOutwardWinding, which compares the
 * side each triangle faces with the normals stored at its corners. The first test also holds the
 * built-in shapes to a table of half sizes, and the second pins down how a height field becomes a
 * grid.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/engine/render/ProceduralMeshes.h"

namespace {

using eng::MeshData;
using eng::MeshShape;
using eng::ProceduralMeshes;
using eng::Vec3;

// A vertex is six floats, position then normal, so vertex 2 has its position at floats 12 to 14
// and its normal at 15 to 17.
Vec3 position(const MeshData& m, std::uint32_t i) { return {m.vertices[i * 6], m.vertices[i * 6 + 1], m.vertices[i * 6 + 2]}; }
Vec3 normal(const MeshData& m, std::uint32_t i) { return {m.vertices[i * 6 + 3], m.vertices[i * 6 + 4], m.vertices[i * 6 + 5]}; }

// Back faces are culled, so a triangle wound the wrong way is a hole in the shape.
void expectOutwardWinding(const MeshData& m, const char* what)
{
    ASSERT_FALSE(m.indices.empty()) << what;
    int wrong = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const auto a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        // Must come before the corners are read, as an index past the end would read outside the
        // vertex array.
        ASSERT_LT(std::max({a, b, c}), m.vertexCount()) << what;
        const Vec3 face = glm::cross(position(m, b) - position(m, a), position(m, c) - position(m, a));
        const Vec3 n = normal(m, a) + normal(m, b) + normal(m, c);
        // A triangle without area gives a dot product of zero and counts as wrong too.
        wrong += glm::dot(face, n) <= 0.0f;
    }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(ProceduralMeshesTest, EveryShapeWindsOutwardWithUnitNormalsWithinItsDocumentedSize)
{
    struct Case {
        MeshShape shape;
        Vec3 extent; // half size along each axis
    };
    const Case cases[] = {
        {MeshShape::Box, {0.5f, 0.5f, 0.5f}},      {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}},  {MeshShape::Cylinder, {0.5f, 1.0f, 0.5f}},
        {MeshShape::Cone, {0.5f, 0.5f, 0.5f}},     {MeshShape::Plane, {5.0f, 0.0f, 5.0f}},
    };
    for (const Case& c : cases) {
        const MeshData m = ProceduralMeshes::shape(c.shape);
        const char* name = eng::MeshRenderer::shapeName(c.shape);
        expectOutwardWinding(m, name);
        Vec3 most(0.0f);
        for (std::uint32_t i = 0; i < m.vertexCount(); ++i) {
            EXPECT_NEAR(glm::length(normal(m, i)), 1.0f, 1e-4f) << name;
            most = glm::max(most, glm::abs(position(m, i)));
        }
        EXPECT_NEAR(most.x, c.extent.x, 1e-4f) << name;
        EXPECT_NEAR(most.y, c.extent.y, 1e-4f) << name;
        EXPECT_NEAR(most.z, c.extent.z, 1e-4f) << name;
    }
}

TEST(ProceduralMeshesTest, TerrainFollowsItsHeightFieldRowsAlongZ)
{
    // 3 x 3 samples; the middle of the far row is a hill.
    const std::vector<float> heights = {0, 0, 0, 0, 0, 0, 0, 1, 0};
    const MeshData m = ProceduralMeshes::terrain(heights, 3, Vec3(10, 4, 20));
    ASSERT_EQ(m.vertexCount(), 9u);
    EXPECT_EQ(m.triangleCount(), 8u);
    // Sample 7 is row 2, column 1: x is 1/2 of 10, z is 2/2 of 20, and height 1 is scaled by 4.
    EXPECT_EQ(position(m, 7), Vec3(5, 4, 20));
    EXPECT_EQ(position(m, 2), Vec3(10, 0, 0));
    expectOutwardWinding(m, "terrain");
    // Three heights cannot fill a 3 x 3 grid, so the mesh must come back empty.
    EXPECT_TRUE(ProceduralMeshes::terrain({0, 0, 0}, 3, Vec3(1)).indices.empty());
}

} // namespace
