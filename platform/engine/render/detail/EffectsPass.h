#pragma once

#include <cstddef>
#include <memory>

#include <glm/mat4x4.hpp>

#include "platform/engine/effects/EffectQuads.h"

namespace eng {

class Engine;
class GlProgram;

// Draws the particles and decals of a frame over the lit scene in a single
// blended draw call, tested against the scene's depth but not writing it.
class EffectsPass {
public:
    static std::unique_ptr<EffectsPass> create(bool gles);
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    void draw(const Engine& engine, const glm::mat4& view, const glm::mat4& projection);
    std::size_t quadsLastFrame() const { return quads_.quadCount(); }
    int drawsLastFrame() const { return draws_; }

private:
    explicit EffectsPass(std::unique_ptr<GlProgram> program);

    std::unique_ptr<GlProgram> program_;
    unsigned vao_ = 0, vbo_ = 0;
    EffectQuads quads_;
    int draws_ = 0;
};

} // namespace eng
