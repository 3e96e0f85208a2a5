#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/core/Math.h"

namespace eng {

class GlProgram;

// Every contact shadow of a frame, drawn as one batch of soft quads lying on
// the ground: each blob is two triangles in one stream, one draw call.
class ShadowBlobs {
public:
    struct Blob {
        Vec3 centre;
        Vec3 across;  // half the width, on the ground plane
        Vec3 along;   // half the length, on the ground plane
        float strength;
    };

    // Nullptr, with an error line, when its shaders do not build.
    static std::unique_ptr<ShadowBlobs> create(bool gles);
    ~ShadowBlobs();
    ShadowBlobs(const ShadowBlobs&) = delete;
    ShadowBlobs& operator=(const ShadowBlobs&) = delete;

    // Blends the blobs over what is drawn, fogged like the meshes; the depth
    // test keeps them off what stands in front. `fog` is the mesh shader's.
    void draw(const std::vector<Blob>& blobs, const glm::mat4& viewProjection, const Vec3& camera, const glm::vec4& fog);
    // Six vertices a blob, six floats each: position, corner (-1..1), strength.
    static void vertices(const std::vector<Blob>& blobs, std::vector<float>& out);

private:
    explicit ShadowBlobs(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<float> stream_;
};

} // namespace eng
