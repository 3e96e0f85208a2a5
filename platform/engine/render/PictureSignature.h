#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/UiDrawList.h"

namespace eng {

class Camera;
class Scene;
struct Time;

// What went into the last picture drawn, to tell whether the next frame
// would look the same: the window's size, the interface's quads and
// textures, the 3D view's render scale, the tree and what is switched on in it, and each camera's pose
// and lens. While scaled time runs, a scene seen through a camera counts as
// changing (bodies fall, particles fly, clips play); a paused game, a frozen
// briefing and a menu without a camera stand still until something on them
// changes. Nothing here allocates once the buffers have their size.
class PictureSignature {
public:
    // Takes what a frame of `scene` would show now; true when it differs
    // from what was taken last (always, the first time or after `forget`).
    bool update(const Scene& scene, const Time& time, const UiDrawList& interface, Vec2 window);
    // The next update reports a change: the window lost its picture.
    void forget() { taken_ = false; }

private:
    struct CameraView {
        bool active = false;
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fieldOfView = 0.0f, nearClip = 0.0f, farClip = 0.0f, depth = 0.0f, orthographicSize = 0.0f;
        Vec2 viewportPosition{0.0f}, viewportSize{0.0f};
        bool orthographic = false;
        bool operator==(const CameraView&) const = default;
    };

    void findCameras(const Scene& scene);
    bool takeCameras();
    bool takeInterface(const UiDrawList& list);

    bool taken_ = false;
    Vec2 window_{0.0f};
    std::uint64_t structure_ = 0;
    std::uint64_t activity_ = 0;
    // Every camera of the scene, active or not, as of cameraStructure_.
    std::vector<const Camera*> cameras_;
    const Scene* cameraScene_ = nullptr;
    std::uint64_t cameraStructure_ = 0;
    std::vector<CameraView> views_;
    std::vector<UiQuad> quads_;
    float renderScale_ = 1.0f; // the 3D view's share of the window's pixels
    std::vector<std::pair<int, int>> textures_; // id, version
};

} // namespace eng
