#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

namespace eng {

class Camera;
class GameObject;
class GroundSurface;
class Light;
class MeshRenderer;
class RenderSettings;
class Scene;
class ShadowBlob;

// The components the scene pass draws with, in scene order, and the objects
// that carry them. Finding them means a look at every component of every
// object, so the lists are kept until an object or a component comes or goes
// (or moves to another parent); each frame only the placement and activity of
// the kept objects are worked out again.
class RenderList {
public:
    template <class T> struct Entry {
        const T* component;
        std::size_t node;
    };

    // Looks the scene through again when its objects or components changed since.
    void refresh(const Scene& scene);
    // The scene is going: nothing of it may be read again.
    void forget();
    // World matrices and activity of the kept objects, as they are now.
    void place();

    // Whether the object and all above it are active, as of `place`.
    bool active(std::size_t node) const { return nodes_[node].active; }
    const glm::mat4& world(std::size_t node) const { return nodes_[node].world; }

    const std::vector<Entry<MeshRenderer>>& meshes() const { return meshes_; }
    const std::vector<Entry<ShadowBlob>>& blobs() const { return blobs_; }
    const std::vector<Entry<Light>>& lights() const { return lights_; }
    const std::vector<Entry<GroundSurface>>& grounds() const { return grounds_; }
    const std::vector<Entry<Camera>>& cameras() const { return cameras_; }
    const std::vector<Entry<RenderSettings>>& settings() const { return settings_; }

private:
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    struct Node {
        const GameObject* object;
        std::size_t parent; // an earlier node, or kNoParent
        bool active = false;
        glm::mat4 world{1.0f};
    };

    void gather(const GameObject& object, std::size_t parent);
    std::size_t entryCount() const;

    const Scene* scene_ = nullptr;
    std::uint64_t version_ = 0;
    std::vector<Node> nodes_;
    std::vector<Entry<MeshRenderer>> meshes_;
    std::vector<Entry<ShadowBlob>> blobs_;
    std::vector<Entry<Light>> lights_;
    std::vector<Entry<GroundSurface>> grounds_;
    std::vector<Entry<Camera>> cameras_;
    std::vector<Entry<RenderSettings>> settings_;
};

} // namespace eng
