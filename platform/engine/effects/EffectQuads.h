#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {

class Decals;
class Particles;

// The vertices of every particle and decal of a frame, for one draw: six
// corners a quad, each position 3, uv 2, colour 4. Particles face the camera
// (its right and up axes); decals lie on their surface, lifted off it a
// little so that they do not flicker into it.
class EffectQuads {
public:
    static constexpr int kFloatsPerVertex = 9;
    static constexpr int kVerticesPerQuad = 6;

    void build(const Particles* particles, const Decals* decals, const Vec3& cameraRight, const Vec3& cameraUp);
    const std::vector<float>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / (kFloatsPerVertex * kVerticesPerQuad); }

private:
    void addQuad(const Vec3& middle, const Vec3& halfRight, const Vec3& halfUp, const Color& color);

    std::vector<float> vertices_;
};

} // namespace eng
