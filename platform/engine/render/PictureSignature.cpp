/*
 * Decides whether a frame would look different from the last one by keeping a copy of its inputs
 * and comparing the new ones against it. update refreshes the camera list if needed, then has
 * takeCameras and takeInterface each compare and store their share in one go. The camera list
 * holds plain pointers into the scene, so it relies on the structure version changing whenever a
 * camera is added or removed.
 */
#include "platform/engine/render/PictureSignature.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/render/Camera.h"

namespace eng {

namespace {

// memcmp and plain copies of the quads are only meaningful for such a type.
static_assert(std::is_trivially_copyable_v<UiQuad>, "quads are compared as bytes");

// Walks the tree depth first, parents before children, and takes inactive cameras too, so
// switching one on needs no new search.
void collectCameras(const GameObject& object, std::vector<const Camera*>& out)
{
    for (const auto& c : object.components()) {
        if (const auto* camera = dynamic_cast<const Camera*>(c.get())) {
            out.push_back(camera);
        }
    }
    for (const auto& child : object.children()) {
        collectCameras(*child, out);
    }
}

} // namespace

bool PictureSignature::update(const Scene& scene, const Time& time, const UiDrawList& interface, Vec2 window)
{
    findCameras(scene);
    // Every part is taken, even once a difference is found, so that the
    // next frame compares against this one.
    bool changed = !taken_;
    // The |= operator evaluates its right side regardless of the left, unlike ||, so the take
    // calls below run and store their part even when changed is already true.
    changed |= window != window_;
    changed |= structure_ != GameObject::structureVersion() || activity_ != GameObject::activityVersion();
    changed |= takeCameras();
    changed |= takeInterface(interface);
    // Reads the views that takeCameras has just refreshed, so it must come after that call.
    const bool anyCamera = std::any_of(views_.begin(), views_.end(), [](const CameraView& v) { return v.active; });
    changed |= anyCamera && time.deltaTime > 0.0f;
    taken_ = true;
    window_ = window;
    structure_ = GameObject::structureVersion();
    activity_ = GameObject::activityVersion();
    return changed;
}

// A scene has few cameras among thousands of components: they are looked
// for again only when the tree changed.
void PictureSignature::findCameras(const Scene& scene)
{
    // Both must match: another scene can be passed while the version stays the same.
    if (cameraScene_ == &scene && cameraStructure_ == GameObject::structureVersion()) {
        return;
    }
    cameras_.clear();
    for (const auto& root : scene.roots()) {
        collectCameras(*root, cameras_);
    }
    cameraScene_ = &scene;
    cameraStructure_ = GameObject::structureVersion();
}

bool PictureSignature::takeCameras()
{
    // Compared before the resize, which would hide a camera that came or went.
    bool changed = views_.size() != cameras_.size();
    views_.resize(cameras_.size());
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        const Camera& c = *cameras_[i];
        // An inactive camera keeps the default values, so moving it or changing its lens does not
        // count as a change, while switching it on or off does.
        CameraView view;
        view.active = c.isActiveAndEnabled();
        if (view.active) {
            view.position = c.transform().position();
            view.rotation = c.transform().rotation();
            view.fieldOfView = c.fieldOfView;
            view.nearClip = c.nearClipPlane;
            view.farClip = c.farClipPlane;
            view.depth = c.depth;
            view.orthographicSize = c.orthographicSize;
            view.viewportPosition = c.viewportPosition;
            view.viewportSize = c.viewportSize;
            view.orthographic = c.orthographic;
        }
        changed |= !(view == views_[i]);
        views_[i] = view;
    }
    return changed;
}

bool PictureSignature::takeInterface(const UiDrawList& list)
{
    // The size test comes first, so memcmp runs only over two lists of equal length. The empty
    // test keeps it from being handed a null pointer from an empty vector.
    bool changed = list.quads.size() != quads_.size() ||
                   (!quads_.empty() && std::memcmp(list.quads.data(), quads_.data(), quads_.size() * sizeof(UiQuad)) != 0);
    // Reuses the vector's storage whenever the new quads fit in its capacity.
    quads_.assign(list.quads.begin(), list.quads.end());
    changed |= list.renderScale != renderScale_;
    renderScale_ = list.renderScale;
    changed |= list.textures.size() != textures_.size();
    textures_.resize(list.textures.size());
    std::size_t i = 0;
    for (const auto& [id, texture] : list.textures) {
        // Compared place by place in the list's own order. Drawing new content into a texture is
        // noticed only through its version: going from (7, 1) to (7, 2) counts as a change.
        const std::pair<int, int> now{id, texture.version};
        changed |= textures_[i] != now;
        textures_[i++] = now;
    }
    return changed;
}

} // namespace eng
