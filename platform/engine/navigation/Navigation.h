#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/core/Subsystem.h"
#include "platform/engine/navigation/NavMeshBuildSettings.h"

namespace eng {

class NavMeshAgent;

// The scene's navigation mesh and the agents walking it. The mesh is built
// when a scene loads, from every active walkable geometry in it; with a cache
// folder, a mesh built once for that geometry is kept there and loaded
// instead of built again. Agents move
// once a frame in `lateFrame`, after the game's per-frame and after-frame
// work, so destinations set anywhere in a frame take effect in that frame,
// motion follows the drawn frames rather than the coarser physics steps, and
// a frame of scaled length 0 (a paused game) moves nobody.
class Navigation : public Subsystem {
public:
    // An empty `cacheFolder` builds every mesh afresh and keeps none.
    explicit Navigation(NavMeshBuildSettings settings = {}, std::filesystem::path cacheFolder = {});
    ~Navigation() override;
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;

    // Builds the mesh again from the current scene, for geometry that has
    // changed since it loaded. Agents keep their places and destinations.
    void rebuild();
    bool hasMesh() const;
    int polygonCount() const;
    // The mesh came from the cache folder rather than a build.
    bool meshWasKept() const;

    // The mesh point nearest `point`, when one lies within `maxDistance`.
    std::optional<Vec3> samplePosition(const Vec3& point, float maxDistance) const;
    // The corners of the shortest walk from `from` to `to`, both ends on the
    // mesh; nothing when either end is off it or no walk joins them.
    std::optional<std::vector<Vec3>> calculatePath(const Vec3& from, const Vec3& to) const;

    // For NavMeshAgent.
    void join(NavMeshAgent& agent);
    void leave(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, const Vec3& target);
    void setStopped(NavMeshAgent& agent, bool stopped);
    bool warp(NavMeshAgent& agent, const Vec3& position);
    void resetPath(NavMeshAgent& agent);

    void sceneLoaded(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void lateFrame(float dt) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace eng
