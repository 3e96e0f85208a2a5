#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/core/Subsystem.h"
#include "platform/engine/render/PictureSignature.h"

namespace eng {

class RenderSurface;
class Engine;
class ScaledSceneTarget;
class ScenePass;
class UiPass;

// Draws each frame into its surface (the window): the 3D view of the scene,
// then the interface's draw list over it. It runs last among the subsystems,
// after the widget system has filled the draw list. The surface must outlive it.
class Renderer : public Subsystem {
public:
    // Nullptr, with an error line, when the shaders do not build on this GL.
    static std::unique_ptr<Renderer> create(Engine& engine, RenderSurface& surface);
    ~Renderer() override;

    void beginFrame() override;
    void sceneUnloading(Scene& scene) override;
    void render(Scene& scene) override;

    std::size_t trianglesLastFrame() const;
    std::size_t drawsLastFrame() const;

    // With it on, a frame that would look like the last one drawn is not
    // drawn again and the window keeps showing that one: a still screen or
    // a paused game then costs next to nothing.
    void setSkipsStillFrames(bool skips) { skipsStillFrames_ = skips; }
    // The next frame is drawn whatever it shows (the window lost its picture, a screenshot).
    void redrawNext() { signature_.forget(); }
    bool drewLastFrame() const { return drewLastFrame_; }

private:
    Renderer(Engine& engine, RenderSurface& surface, std::unique_ptr<ScenePass> scene, std::unique_ptr<UiPass> ui);

    Engine& engine_;
    RenderSurface& surface_;
    std::unique_ptr<ScenePass> scenePass_;
    std::unique_ptr<UiPass> uiPass_;
    std::unique_ptr<ScaledSceneTarget> scaledScene_;
    PictureSignature signature_;
    bool skipsStillFrames_ = false;
    bool drewLastFrame_ = false;
};

} // namespace eng
