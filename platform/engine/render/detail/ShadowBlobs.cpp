/*
 * Turns a frame's contact shadows into one stream of quads and blends them over the picture in a
 * single draw call. The constructor fixes the vertex layout once; each draw then refills the
 * stream, uploads it and sets the GL state it needs. The layout, the stream and the vertex
 * shader's attributes must agree on six floats a vertex. A current GL context is needed from
 * creation to destruction.
 */
#include "platform/engine/render/detail/ShadowBlobs.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/render/detail/GlProgram.h"
#include "platform/engine/render/detail/Shaders.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

std::unique_ptr<ShadowBlobs> ShadowBlobs::create(bool gles)
{
    auto program = GlProgram::build("shadow", {Shaders::fogSnippet, Shaders::blobVertex}, {Shaders::blobFragment}, gles);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<ShadowBlobs>(new ShadowBlobs(std::move(program)));
}

ShadowBlobs::ShadowBlobs(std::unique_ptr<GlProgram> program) : program_(std::move(program))
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

ShadowBlobs::~ShadowBlobs()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void ShadowBlobs::vertices(const std::vector<Blob>& blobs, std::vector<float>& out)
{
    out.clear();
    // Six vertices of six floats: three blobs make 108 floats.
    out.reserve(blobs.size() * 36);
    // Two triangles a blob, wound the same way as the ground's faces seen from above.
    constexpr float corners[6][2] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const Blob& b : blobs) {
        for (const auto& c : corners) {
            // With centre (0, 0, 0), across (1, 0, 0) and along (0, 0, 2), the corner (-1, 1)
            // lands at (-1, 0, 2).
            const Vec3 p = b.centre + b.across * c[0] + b.along * c[1];
            out.insert(out.end(), {p.x, p.y, p.z, c[0], c[1], b.strength});
        }
    }
}

void ShadowBlobs::draw(const std::vector<Blob>& blobs, const glm::mat4& viewProjection, const Vec3& camera,
                       const glm::vec4& fog)
{
    if (blobs.empty()) {
        return;
    }
    vertices(blobs, stream_);
    program_->use();
    glUniformMatrix4fv(program_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program_->uniform("uCameraPosition"), 1, glm::value_ptr(camera));
    glUniform4fv(program_->uniform("uFog"), 1, glm::value_ptr(fog));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(float)), stream_.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The shader's colour is black, so a blob of alpha 0.4 leaves 60 % of the colour beneath; the
    // last two factors keep the target's own alpha.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Blobs are tested against depth but leave none behind, so overlapping ones both darken the
    // ground.
    glDepthMask(GL_FALSE);
    // Lifted towards the eye, so the ground under a blob never wins the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(blobs.size() * 6));
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The depth mask governs glClear too: left off, it would stop a later depth clear.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

} // namespace eng
