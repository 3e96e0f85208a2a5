/*
 * Turns the engine's particles and decals into camera-facing data once per draw call and renders
 * them with one program and one vertex buffer. The program is built first, and the pass exists
 * only if that succeeds. Each draw rebuilds the quads on the CPU, uploads them and blends them
 * over what is already in the target, so it belongs after the solid scene.
 */
#include "platform/engine/render/detail/EffectsPass.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/core/Engine.h"
#include "platform/engine/effects/Decals.h"
#include "platform/engine/effects/Particles.h"
#include "platform/engine/render/detail/GlProgram.h"
#include "platform/engine/render/detail/Shaders.h"
#include "platform/engine/render/detail/GlApi.h"

namespace eng {

std::unique_ptr<EffectsPass> EffectsPass::create(bool gles)
{
    auto program = GlProgram::build("effects", Shaders::effectVertex, Shaders::effectFragment, gles);
    if (!program) {
        return nullptr;
    }
    return std::unique_ptr<EffectsPass>(new EffectsPass(std::move(program)));
}

EffectsPass::EffectsPass(std::unique_ptr<GlProgram> program) : program_(std::move(program))
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Vertices are interleaved floats: position at 0, texture coordinate at 3, colour at 5. These
    // offsets must match both what EffectQuads writes and the locations in the effect vertex
    // shader.
    constexpr GLsizei stride = EffectQuads::kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
}

EffectsPass::~EffectsPass()
{
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void EffectsPass::draw(const Engine& engine, const glm::mat4& view, const glm::mat4& projection)
{
    // Reset before the early return, so that a frame without quads reports no draws.
    draws_ = 0;
    // The camera's right and up axes in the world are the view matrix's first two rows.
    const Vec3 right(view[0][0], view[1][0], view[2][0]);
    const Vec3 up(view[0][1], view[1][1], view[2][1]);
    quads_.build(engine.subsystem<Particles>(), engine.subsystem<Decals>(), right, up);
    if (quads_.quadCount() == 0) {
        return;
    }
    const auto& vertices = quads_.vertices();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STREAM_DRAW);
    // The program must be current before its uniform is set, since glUniform writes to the program
    // in use.
    program_->use();
    const glm::mat4 viewProjection = projection * view;
    glUniformMatrix4fv(program_->uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_DEPTH_TEST);
    // Less-or-equal lets a quad at exactly the depth of the surface behind it still show.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: source alpha 0.5 over 1
    // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.quadCount() * EffectQuads::kVerticesPerQuad));
    ++draws_;
    glDisable(GL_BLEND);
    // Depth writes have to come back on, because glClear also obeys the depth mask.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
}

} // namespace eng
