/*
 * Ties a shape's name in scene data to its MeshShape value, checks terrain samples, and gives each
 * geometry a key. shapeName is the one spelling that both the reader and the keys use. A key is
 * made on first request and then kept; setTerrain drops it, so changed samples come back under a
 * new key.
 */
#include "platform/engine/render/MeshRenderer.h"

#include <cmath>
#include <atomic>

#include <fmt/format.h>

#include "platform/engine/scene/FieldCodec.h"
#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

// The reader accepts only shapes listed here, so a new shape needs an entry here, a case in
// shapeName and a mention in the error text.
constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder,
                                 MeshShape::Cone,     MeshShape::Plane,  MeshShape::Terrain};

} // namespace

// Scene files name the shape in words.
template <> struct FieldCodec<MeshShape, void> {
    static const char* name() { return "mesh shape"; }
    static void read(MeshShape& m, const nlohmann::json& v, FieldContext&)
    {
        const auto s = detail::readText(v, "a shape name");
        for (MeshShape shape : kShapes) {
            if (s == MeshRenderer::shapeName(shape)) {
                m = shape;
                return;
            }
        }
        // Reached only when no name matched; m still holds its earlier value.
        throw FieldError(fmt::format(
            "unknown mesh '{}': use box, sphere, capsule, cylinder, cone, plane or terrain", s));
    }
};

namespace {

const Registration<MeshRenderer> registration("MeshRenderer", [](TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh)
        .field("color", &MeshRenderer::color)
        .field("heights", &MeshRenderer::heights)
        .field("resolution", &MeshRenderer::resolution)
        .field("terrainSize", &MeshRenderer::terrainSize);
});

} // namespace

const char* MeshRenderer::shapeName(MeshShape shape)
{
    switch (shape) {
    case MeshShape::Box: return "box";
    case MeshShape::Sphere: return "sphere";
    case MeshShape::Capsule: return "capsule";
    case MeshShape::Cylinder: return "cylinder";
    case MeshShape::Cone: return "cone";
    case MeshShape::Plane: return "plane";
    case MeshShape::Terrain: return "terrain";
    }
    // Covers a value outside the enum, which a cast could produce.
    return "box";
}

// Replaces samples, resolution and size together, as terrainProblem judges them against each
// other. It leaves mesh as it is, so the caller chooses the Terrain shape separately.
void MeshRenderer::setTerrain(std::vector<float> samples, std::int32_t samplesPerSide, const Vec3& size)
{
    heights = std::move(samples);
    resolution = samplesPerSide;
    terrainSize = size;
    meshKey_.clear();
}

std::string MeshRenderer::terrainProblem() const
{
    if (resolution < 2) {
        return fmt::format("a terrain needs a resolution of at least 2, found {}", resolution);
    }
    // Widened before multiplying: a resolution of 65536 squares to 4294967296, which does not fit
    // in 32 bits.
    const auto expected = static_cast<std::int64_t>(resolution) * resolution;
    if (static_cast<std::int64_t>(heights.size()) != expected) {
        return fmt::format("a terrain of resolution {} needs {} heights, found {}", resolution, expected,
                           heights.size());
    }
    for (float h : heights) {
        if (!std::isfinite(h)) {
            return "a terrain height is not a finite number";
        }
    }
    // The negation also refuses NaN. The height scale y may be zero or negative, giving a flat or
    // inverted terrain, but must be finite.
    if (!(terrainSize.x > 0.0f && terrainSize.z > 0.0f && std::isfinite(terrainSize.y))) {
        return "a terrain needs a positive terrainSize width and length";
    }
    return {};
}

// Filled in lazily from a const method, hence the mutable member; an empty string means no key has
// been made yet.
const std::string& MeshRenderer::meshKey() const
{
    if (!meshKey_.empty()) {
        return meshKey_;
    }
    if (mesh != MeshShape::Terrain) {
        meshKey_ = shapeName(mesh);
        return meshKey_;
    }
    // Each terrain is its own: a serial number never collides, and a
    // changed terrain gets a new one.
    static std::atomic<unsigned long> serial{0};
    // The first terrain gets terrain#1. The atomic increment keeps serials distinct even when keys
    // are made on several threads.
    meshKey_ = fmt::format("terrain#{}", ++serial);
    return meshKey_;
}

} // namespace eng
