/*
 * Flattens decals and then particles into one list of floats, two triangles a quad. Each build
 * replaces the last frame's list, and either source may be null, which adds nothing.
 */
#include "platform/engine/effects/EffectQuads.h"

#include <cmath>

#include "platform/engine/effects/Decals.h"
#include "platform/engine/effects/Particles.h"

namespace eng {

namespace {

// How far a decal floats off its surface, in metres.
constexpr float kDecalLift = 0.01f;

} // namespace

void EffectQuads::build(const Particles* particles, const Decals* decals, const Vec3& cameraRight,
                        const Vec3& cameraUp)
{
    // Clearing keeps the vector's memory, so later frames seldom allocate.
    vertices_.clear();
    const std::size_t quads = (particles ? particles->liveCount() : 0) + (decals ? decals->count() : 0);
    vertices_.reserve(quads * kFloatsPerVertex * kVerticesPerQuad);
    if (decals) {
        for (const Decals::Decal& d : decals->decals()) {
            const Vec3 n = d.normal;
            // Needs a unit normal, which Decals::add ensures. Near vertical, the cross product
            // with up shrinks towards zero and could not be normalised, so floors and ceilings
            // take the fixed right axis.
            const Vec3 side = std::abs(n.y) < 0.99f ? glm::normalize(glm::cross(kUp, n)) : kRight;
            const Quat spin = angleAxis(d.spin, n);
            const Vec3 right = spin * side * (d.size * 0.5f);
            const Vec3 up = spin * glm::cross(n, side) * (d.size * 0.5f);
            addQuad(d.position + n * kDecalLift, right, up, d.color);
        }
    }
    if (particles) {
        for (const Particles::Particle& p : particles->live()) {
            const float half = p.currentSize() * 0.5f;
            Color c = p.color;
            // The faded opacity already includes the colour's own alpha, so it replaces it rather
            // than multiplying it again.
            c.a = p.opacity();
            addQuad(p.position, cameraRight * half, cameraUp * half, c);
        }
    }
}

void EffectQuads::addQuad(const Vec3& middle, const Vec3& halfRight, const Vec3& halfUp, const Color& color)
{
    const Vec3 corners[4] = {middle - halfRight - halfUp, middle + halfRight - halfUp, middle + halfRight + halfUp,
                             middle - halfRight + halfUp};
    static constexpr float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Both triangles share the diagonal from corner 0 to corner 2 and turn the same way.
    static constexpr int order[kVerticesPerQuad] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        const Vec3& p = corners[i];
        vertices_.insert(vertices_.end(),
                         {p.x, p.y, p.z, uv[i][0], uv[i][1], color.r, color.g, color.b, color.a});
    }
}

} // namespace eng
