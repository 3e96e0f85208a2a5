/*
 * Flattens a scene's object tree into a node array and one list per kind of component the renderer
 * reads, so that a frame loops over arrays instead of searching the tree. refresh rebuilds the
 * lists only when the scene or the structure version has changed; place then works out activity
 * and world matrices, and has to run after refresh. Entries name their node by index, and nodes
 * hold plain pointers to scene objects, so the lists are good only while that structure stands.
 */
#include "platform/engine/render/detail/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/GroundSurface.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/ShadowBlob.h"

namespace eng {

namespace {

glm::mat4 localMatrix(const Transform& t)
{
    // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
    // (5, 0, 0), the point (1, 0, 0) goes to (7, 0, 0).
    return glm::scale(glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()),
                      t.localScale());
}

} // namespace

void RenderList::refresh(const Scene& scene)
{
    if (scene_ == &scene && version_ == GameObject::structureVersion()) {
        return;
    }
    forget();
    scene_ = &scene;
    version_ = GameObject::structureVersion();
    for (const auto& root : scene.roots()) {
        gather(*root, kNoParent);
    }
}

void RenderList::forget()
{
    // A null scene matches no real one, so the next refresh rebuilds whatever the version is.
    scene_ = nullptr;
    version_ = 0;
    nodes_.clear();
    meshes_.clear();
    blobs_.clear();
    lights_.clear();
    grounds_.clear();
    cameras_.clear();
    settings_.clear();
}

std::size_t RenderList::entryCount() const
{
    return meshes_.size() + blobs_.size() + lights_.size() + grounds_.size() + cameras_.size() + settings_.size();
}

// An object is kept when it or anything below it draws; the others are
// left out, so that the frame never walks the interface or the colliders.
void RenderList::gather(const GameObject& object, std::size_t parent)
{
    const std::size_t node = nodes_.size();
    const std::size_t entriesBefore = entryCount();
    // The node goes in before its children, so a parent's index is lower than theirs; place relies
    // on this order.
    nodes_.push_back({&object, parent});
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c)) {
            meshes_.push_back({mesh, node});
        } else if (const auto* blob = dynamic_cast<const ShadowBlob*>(c)) {
            blobs_.push_back({blob, node});
        } else if (const auto* light = dynamic_cast<const Light*>(c)) {
            lights_.push_back({light, node});
        } else if (const auto* ground = dynamic_cast<const GroundSurface*>(c)) {
            grounds_.push_back({ground, node});
        } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
            cameras_.push_back({camera, node});
        } else if (const auto* settings = dynamic_cast<const RenderSettings*>(c)) {
            settings_.push_back({settings, node});
        }
    }
    for (const auto& child : object.children()) {
        gather(*child, node);
    }
    // No new entry and no node after this one means nothing here or below draws. Only the last
    // node is removed, so indices already handed out stay valid.
    if (entryCount() == entriesBefore && nodes_.size() == node + 1) {
        nodes_.pop_back();
    }
}

void RenderList::place()
{
    // One forward pass is enough, since a parent's flag and matrix are ready before its children
    // read them.
    for (Node& n : nodes_) {
        const Node* parent = n.parent == kNoParent ? nullptr : &nodes_[n.parent];
        n.active = n.object->activeSelf() && (!parent || parent->active);
        // An inactive node keeps its old matrix, so check active before using world. Its children
        // become inactive too and never read that matrix.
        if (n.active) {
            const glm::mat4 local = localMatrix(n.object->transform());
            n.world = parent ? parent->world * local : local;
        }
    }
}

} // namespace eng
