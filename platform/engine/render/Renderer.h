#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/Subsystem.h"

namespace eng {

class DesktopWindow;
class Engine;
class ScaledSceneTarget;
class ScenePass;
class UiPass;

// Draws each frame into the window's frame target: the 3D view of the scene,
// then the interface's draw list over it. It runs last among the subsystems,
// after the widget system has filled the draw list. The window must outlive it.
class Renderer : public Subsystem {
public:
    // Nullptr, with an error line, when the shaders do not build on this GL.
    static std::unique_ptr<Renderer> create(Engine& engine, DesktopWindow& window);
    ~Renderer() override;

    void beginFrame() override;
    void sceneUnloading(Scene& scene) override;
    void render(Scene& scene) override;

    std::size_t trianglesLastFrame() const;
    std::size_t drawsLastFrame() const;

private:
    Renderer(Engine& engine, DesktopWindow& window, std::unique_ptr<ScenePass> scene, std::unique_ptr<UiPass> ui);

    Engine& engine_;
    DesktopWindow& window_;
    std::unique_ptr<ScenePass> scenePass_;
    std::unique_ptr<UiPass> uiPass_;
    std::unique_ptr<ScaledSceneTarget> scaledScene_;
};

} // namespace eng
