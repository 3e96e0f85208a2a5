/*
 * Runs one frame from the surface's size to the finished picture. beginFrame passes that size to
 * the interface's draw list before the widgets fill it; render then decides whether the frame
 * needs drawing, draws the scene through ScenePass, possibly at another resolution, and lays the
 * interface over it at full size. Both passes make GL calls, so the surface's context has to be
 * current before either is created or drawn.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/render/RenderSurface.h"
#include "platform/engine/render/detail/ScaledSceneTarget.h"
#include "platform/engine/render/detail/ScenePass.h"
#include "platform/engine/render/detail/UiPass.h"

namespace eng {

std::unique_ptr<Renderer> Renderer::create(Engine& engine, RenderSurface& surface)
{
    surface.beginDrawing(); // makes its context current
    auto scene = ScenePass::create(surface.gles());
    auto ui = UiPass::create(surface.gles());
    if (!scene || !ui) {
        return nullptr;
    }
    return std::unique_ptr<Renderer>(new Renderer(engine, surface, std::move(scene), std::move(ui)));
}

Renderer::Renderer(Engine& engine, RenderSurface& surface, std::unique_ptr<ScenePass> scene,
                   std::unique_ptr<UiPass> ui)
    : engine_(engine), surface_(surface), scenePass_(std::move(scene)), uiPass_(std::move(ui)),
      scaledScene_(std::make_unique<ScaledSceneTarget>())
{
}

// Defined here because the header only forward-declares the pass classes, and unique_ptr needs the
// complete types to delete them.
Renderer::~Renderer() = default;

void Renderer::beginFrame()
{
    // The widgets lay themselves out against the picture they will be drawn on.
    const Vec2 size = surface_.size();
    engine_.uiDrawList().windowWidth = static_cast<int>(size.x);
    engine_.uiDrawList().windowHeight = static_cast<int>(size.y);
}

void Renderer::sceneUnloading(Scene&)
{
    scenePass_->forgetScene();
    scenePass_->dropSceneMeshes();
}

void Renderer::render(Scene& scene)
{
    drewLastFrame_ = false;
    const Vec2 size = surface_.size();
    // This comes before beginDrawing, so a skipped frame leaves the surface untouched and
    // drewLastFrame_ false.
    if (skipsStillFrames_ && !signature_.update(scene, engine_.time(), engine_.uiDrawList(), size)) {
        return;
    }
    surface_.beginDrawing();
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    if (width <= 0 || height <= 0) {
        return; // minimised
    }
    drewLastFrame_ = true;
    int sceneWidth = width, sceneHeight = height;
    const bool scaled =
        scaledScene_->begin(width, height, engine_.uiDrawList().renderScale, sceneWidth, sceneHeight);
    scenePass_->draw(scene, sceneWidth, sceneHeight);
    if (scaled) {
        scaledScene_->end(width, height);
    }
    // Drawn after the scaled scene has ended and with the window's own size, so renderScale does
    // not change the resolution of the interface.
    uiPass_->draw(engine_.uiDrawList(), width, height);
}

std::size_t Renderer::trianglesLastFrame() const { return scenePass_->trianglesLastFrame(); }
std::size_t Renderer::drawsLastFrame() const { return scenePass_->drawsLastFrame(); }

} // namespace eng
