/*
 * Copies a widget's place in the window to the camera's viewport every frame, so the picture
 * follows changes in window size or layout.
 */
#include "game/traffic/MiniMapViewport.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/UiDrawList.h"
#include "platform/engine/ui/UiRect.h"

namespace sniper {

void MiniMapViewport::onStarted()
{
    if (!getComponent<eng::Camera>() || !frame) {
        reportFault("MiniMapViewport needs a Camera on its object and a frame; the mini-map keeps its viewport");
    }
}

void MiniMapViewport::onAfterFrame()
{
    auto* camera = getComponent<eng::Camera>();
    const eng::UiDrawList& window = engine().uiDrawList();
    // The window sizes are divisors below, so a window without area leaves the viewport as it was.
    if (!camera || !frame || window.windowWidth <= 0 || window.windowHeight <= 0) {
        return;
    }
    const eng::Rect r = eng::UiRect::frameOf(*frame).rect;
    const float w = static_cast<float>(window.windowWidth);
    const float h = static_cast<float>(window.windowHeight);
    // The viewport is in fractions of the window: in a 1600 by 900 window, a frame of 320 by 180
    // at (1200, 90) gives position (0.75, 0.1) and size (0.2, 0.2).
    camera->viewportPosition = {r.x / w, r.y / h};
    camera->viewportSize = {r.width / w, r.height / h};
}

namespace {
const eng::Registration<MiniMapViewport> registration("MiniMapViewport", [](eng::TypeBuilder<MiniMapViewport>& t) {
    t.field("frame", &MiniMapViewport::frame);
});
} // namespace

} // namespace sniper
