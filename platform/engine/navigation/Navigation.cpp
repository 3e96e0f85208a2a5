#include "platform/engine/navigation/Navigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <fmt/format.h>

#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/navigation/WalkableGeometry.h"
#include "platform/engine/navigation/NavMeshAgent.h"
#include "platform/engine/navigation/detail/NavMeshBuilder.h"
#include "platform/engine/navigation/detail/NavMeshCache.h"

namespace eng {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kInitialCrowdCapacity = 64;
// Sizes the crowd's neighbour grid; larger agents still work, a little slower.
constexpr float kCrowdRadiusHint = 1.0f;
constexpr int kMaxPathPolygons = 256;
// An agent this close to where it should stand has arrived.
constexpr float kArrivalSlack = 0.05f;
// Braking never drops below this speed, so an agent never creeps forever.
constexpr float kMinBrakingSpeed = 0.25f;
// A hand move up to this far slides the agent along the mesh; a longer one
// puts it down afresh at the new point.
constexpr float kSlideLimit = 1.0f;
// Below this speed the object keeps its heading.
constexpr float kTurnMinSpeed = 0.1f;
// A planned way shorter than this has no direction to face.
constexpr float kWayEpsilon = 1e-3f;
// A heading within about two degrees of its way faces it: a body with no
// slip at all could otherwise never line up exactly enough to set off.
constexpr float kFacingSlack = 0.035f;
constexpr float kHandMoveEpsilon = 1e-4f;
// How far from the mesh a destination may lie and still be walked to.
const float kTargetExtents[3] = {4.0f, 8.0f, 4.0f};

struct FreeDetour {
    void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
    void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    void operator()(dtCrowd* p) const { dtFreeCrowd(p); }
};
template <class T> using DetourPtr = std::unique_ptr<T, FreeDetour>;

Vec3 toVec(const float* p) { return Vec3(p[0], p[1], p[2]); }

float horizontalLength(const Vec3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// The level unit vector along `v`; false when `v` has next to no level part.
bool levelDirection(const Vec3& v, Vec3& dir)
{
    const float length = horizontalLength(v);
    if (length < kWayEpsilon) {
        return false;
    }
    dir = Vec3(v.x / length, 0.0f, v.z / length);
    return true;
}

// The top speed at which an agent facing `heading` drifts no faster than
// `slip` across or against `way`, both level unit vectors.
float speedAllowedByHeading(const Vec3& heading, const Vec3& way, float slip)
{
    const float along = heading.x * way.x + heading.z * way.z;
    if (along <= 0.0f) {
        return slip; // facing away: no more than a slip until it has turned
    }
    const float across = std::abs(heading.x * way.z - heading.z * way.x);
    return across > kFacingSlack ? slip / across : std::numeric_limits<float>::max();
}

// How far the agent still has to walk: along the corners it can see, then
// straight on to the end of its corridor.
float distanceAlongCorners(const dtCrowdAgent& ag)
{
    Vec3 from = toVec(ag.npos);
    float total = 0.0f;
    for (int i = 0; i < ag.ncorners; ++i) {
        const Vec3 corner = toVec(&ag.cornerVerts[i * 3]);
        total += glm::distance(from, corner);
        from = corner;
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) {
        total += glm::distance(from, toVec(ag.corridor.getTarget()));
    }
    return total;
}

} // namespace

struct Navigation::Impl {
    NavMeshBuildSettings settings;
    std::optional<NavMeshCache> cache;
    Scene* scene = nullptr;
    bool built = false; // this scene's build has run, whether or not it found ground
    bool kept = false;  // the mesh was loaded from the cache
    int polygons = 0;
    int crowdCapacity = kInitialCrowdCapacity;
    dtQueryFilter filter;
    std::vector<NavMeshAgent*> agents;
    // Declared in the order they depend on each other, so they are freed in reverse.
    std::vector<std::vector<unsigned char>> tiles;
    DetourPtr<dtNavMesh> mesh;
    DetourPtr<dtNavMeshQuery> query;
    DetourPtr<dtCrowd> crowd;

    bool isRegistered(const NavMeshAgent& agent) const
    {
        return std::find(agents.begin(), agents.end(), &agent) != agents.end();
    }

    void clearMesh()
    {
        for (NavMeshAgent* a : agents) {
            a->slot_ = -1;
        }
        crowd.reset();
        query.reset();
        mesh.reset();
        tiles.clear();
        polygons = 0;
        kept = false;
    }

    void build()
    {
        clearMesh();
        built = true;
        if (!scene) {
            return;
        }
        std::optional<NavMeshData> data = meshOfScene();
        if (!data || data->empty()) {
            return;
        }
        if (!loadMesh(std::move(*data))) {
            Log::error(fmt::format("Navigation: the mesh of scene '{}' could not be loaded", scene->name()));
            clearMesh();
            return;
        }
        makeCrowd(crowdCapacity);
    }

    // The kept mesh of the scene's walkable geometry when there is a sound
    // one, else one built now (and kept); nothing when the build failed.
    std::optional<NavMeshData> meshOfScene()
    {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (Component* c : scene->liveComponents()) {
            const auto* geometry = dynamic_cast<const WalkableGeometry*>(c);
            if (geometry && c->isActiveAndEnabled() && geometry->isWalkable()) {
                geometry->appendWorldTriangles(vertices, indices);
            }
        }
        const std::optional<std::filesystem::path> file = cache ? cache->fileFor(scene->name()) : std::nullopt;
        const std::uint64_t key = file ? NavMeshCache::keyOf(vertices, indices, settings) : 0;
        if (file) {
            NavMeshCache::Lookup found = cache->load(*file, key);
            if (found.mesh) {
                kept = true;
                return std::move(found.mesh);
            }
            reportUnusable(*file, found);
        }
        NavMeshBuilder::Result result = NavMeshBuilder::build(vertices, indices, settings);
        if (!result.error.empty()) {
            Log::error(fmt::format("Navigation: the mesh of scene '{}' was not built: {}", scene->name(), result.error));
            return std::nullopt;
        }
        if (file && !result.mesh.empty()) {
            const std::string problem = cache->store(*file, key, result.mesh);
            if (!problem.empty()) {
                Log::warning(fmt::format("Navigation: the mesh of scene '{}' could not be kept: {}", scene->name(),
                                         problem));
            }
        }
        return std::move(result.mesh);
    }

    void reportUnusable(const std::filesystem::path& file, const NavMeshCache::Lookup& found) const
    {
        if (found.problem.empty()) {
            return; // none kept yet
        }
        const std::string text =
            fmt::format("Navigation: the kept mesh {} is not used ({}); it is built again", file.string(), found.problem);
        if (found.otherKey) {
            Log::info(text); // the level changed: nothing is wrong
        } else {
            Log::warning(text);
        }
    }

    bool loadMesh(NavMeshData data)
    {
        tiles = std::move(data.tiles);
        dtNavMeshParams params;
        std::memset(&params, 0, sizeof(params));
        dtVcopy(params.orig, data.origin.data());
        params.tileWidth = data.tileWidth;
        params.tileHeight = data.tileWidth;
        params.maxTiles = data.maxTiles;
        params.maxPolys = data.maxPolygonsPerTile;
        mesh.reset(dtAllocNavMesh());
        query.reset(dtAllocNavMeshQuery());
        if (!mesh || !query || dtStatusFailed(mesh->init(&params))) {
            return false;
        }
        // The tiles stay ours: Detour links them in place and frees nothing.
        for (auto& tile : tiles) {
            if (dtStatusFailed(mesh->addTile(tile.data(), static_cast<int>(tile.size()), 0, 0, nullptr))) {
                return false;
            }
        }
        if (dtStatusFailed(query->init(mesh.get(), kQueryNodes))) {
            return false;
        }
        polygons = data.polygons;
        return true;
    }

    bool makeCrowd(int capacity)
    {
        crowd.reset(dtAllocCrowd());
        if (!crowd || !crowd->init(capacity, kCrowdRadiusHint, mesh.get())) {
            Log::error("Navigation: no room for the crowd of agents");
            crowd.reset();
            return false;
        }
        crowdCapacity = capacity;
        dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
        // Fewer samples than the library's default: steering round each other
        // must stay cheap with many animals on a phone.
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &avoid);
        return true;
    }

    bool nearest(const Vec3& point, const float* extents, dtPolyRef& ref, Vec3& onMesh) const
    {
        ref = 0;
        if (!query) {
            return false;
        }
        float out[3];
        if (dtStatusFailed(query->findNearestPoly(&point.x, extents, &filter, &ref, out)) || ref == 0) {
            return false;
        }
        onMesh = toVec(out);
        return true;
    }

    static void placementExtents(const NavMeshAgent& agent, float* extents)
    {
        const float across = std::max(1.0f, 2.0f * agent.radius);
        extents[0] = across;
        extents[1] = std::max(2.0f, agent.height);
        extents[2] = across;
    }

    dtCrowdAgentParams paramsFor(const NavMeshAgent& agent) const
    {
        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof(p));
        p.radius = std::max(0.05f, agent.radius);
        p.height = std::max(0.1f, agent.height);
        p.maxAcceleration = std::max(0.0f, agent.acceleration);
        float maxSpeed = agent.stopped_ ? 0.0f : std::max(0.0f, agent.speed);
        if (agent.autoBraking && agent.hasPath_) {
            // The speed from which the agent can still brake to a stand at the stopping distance.
            const float ahead = std::max(0.0f, agent.remaining_ - std::max(0.0f, agent.stoppingDistance));
            const float braking = std::sqrt(2.0f * p.maxAcceleration * ahead);
            maxSpeed = std::min(maxSpeed, std::max(braking, kMinBrakingSpeed));
        }
        p.maxSpeed = limitByHeading(agent, maxSpeed);
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS |
                        DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        p.obstacleAvoidanceType = 0;
        p.queryFilterType = 0;
        return p;
    }

    // A body that must face its way slows while it turns. The way is the one
    // the crowd planned in the last step, which is where the object turns to;
    // before the crowd has planned any, it is straight at the destination.
    float limitByHeading(const NavMeshAgent& agent, float maxSpeed) const
    {
        if (!agent.turnToTravel || agent.slot_ < 0 || !crowd) {
            return maxSpeed;
        }
        Vec3 way;
        Vec3 heading;
        const bool known = plannedWay(*crowd->getAgent(agent.slot_), way) ||
                           (agent.hasPath_ && levelDirection(agent.destination_ - agent.transform().position(), way));
        if (!known || !levelDirection(agent.transform().forward(), heading)) {
            return maxSpeed;
        }
        const float slip = std::max(0.0f, agent.slipSpeed);
        return std::min(maxSpeed, speedAllowedByHeading(heading, way, slip));
    }

    // Where the crowd means the agent to go: its planned velocity, or towards
    // its next corner while that is held to nothing.
    static bool plannedWay(const dtCrowdAgent& ag, Vec3& way)
    {
        if (levelDirection(toVec(ag.dvel), way)) {
            return true;
        }
        return ag.ncorners > 0 && levelDirection(toVec(ag.cornerVerts) - toVec(ag.npos), way);
    }

    void reportOffMesh(NavMeshAgent& agent)
    {
        if (!agent.offMeshReported_) {
            agent.offMeshReported_ = true;
            Log::error(fmt::format("'{}': NavMeshAgent is not on the navigation mesh", agent.gameObject().path()));
        }
    }

    // Asks the crowd to walk the agent to its destination; false when the
    // destination has no mesh under it.
    bool requestMove(NavMeshAgent& agent, const Vec3& target)
    {
        dtPolyRef ref = 0;
        Vec3 onMesh;
        if (!nearest(target, kTargetExtents, ref, onMesh) || !crowd->requestMoveTarget(agent.slot_, ref, &onMesh.x)) {
            return false;
        }
        agent.destination_ = onMesh;
        agent.hasPath_ = true;
        agent.remaining_ = glm::distance(agent.transform().position(), onMesh);
        return true;
    }

    int addToCrowd(NavMeshAgent& agent, const Vec3& at)
    {
        const dtCrowdAgentParams params = paramsFor(agent);
        int slot = crowd->addAgent(&at.x, &params);
        if (slot < 0 && growCrowd()) {
            slot = crowd->addAgent(&at.x, &params);
        }
        return slot;
    }

    // A full crowd is made again, twice the size, with every agent where it was.
    bool growCrowd()
    {
        struct Saved {
            NavMeshAgent* agent;
            Vec3 position;
            Vec3 velocity;
        };
        std::vector<Saved> saved;
        for (NavMeshAgent* a : agents) {
            if (a->slot_ >= 0) {
                const dtCrowdAgent* ag = crowd->getAgent(a->slot_);
                saved.push_back({a, toVec(ag->npos), toVec(ag->vel)});
                a->slot_ = -1;
            }
        }
        const bool grown = makeCrowd(crowdCapacity * 2) || makeCrowd(crowdCapacity);
        for (const Saved& s : saved) {
            if (!crowd) {
                break;
            }
            const dtCrowdAgentParams params = paramsFor(*s.agent);
            s.agent->slot_ = crowd->addAgent(&s.position.x, &params);
            if (s.agent->slot_ < 0) {
                continue;
            }
            dtVcopy(crowd->getEditableAgent(s.agent->slot_)->vel, &s.velocity.x);
            if (s.agent->hasPath_ && !requestMove(*s.agent, s.agent->destination_)) {
                s.agent->hasPath_ = false;
            }
        }
        return grown;
    }

    // Puts the agent on the mesh near `at`; it takes up a destination it was given before.
    bool place(NavMeshAgent& agent, const Vec3& at)
    {
        float extents[3];
        placementExtents(agent, extents);
        dtPolyRef ref = 0;
        Vec3 onMesh;
        if (!crowd || !nearest(at, extents, ref, onMesh)) {
            reportOffMesh(agent);
            return false;
        }
        agent.slot_ = addToCrowd(agent, onMesh);
        if (agent.slot_ < 0) {
            reportOffMesh(agent);
            return false;
        }
        agent.offMeshReported_ = false;
        Transform& tf = agent.transform();
        tf.setPosition(onMesh);
        agent.lastWritten_ = tf.position();
        if (agent.hasPath_ || agent.pending_) {
            if (!requestMove(agent, agent.destination_)) {
                agent.hasPath_ = false;
            }
        }
        agent.pending_ = false;
        return true;
    }

    void unplace(NavMeshAgent& agent)
    {
        if (agent.slot_ >= 0 && crowd) {
            crowd->removeAgent(agent.slot_);
        }
        agent.slot_ = -1;
    }

    // Code that moved an object by hand moves its agent along with it.
    void followHandMove(NavMeshAgent& agent)
    {
        const Vec3 now = agent.transform().position();
        const float moved = glm::distance(now, agent.lastWritten_);
        if (moved <= kHandMoveEpsilon) {
            return;
        }
        if (moved > kSlideLimit) {
            unplace(agent);
            place(agent, now);
            return;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(agent.slot_);
        ag->corridor.movePosition(&now.x, query.get(), &filter);
        dtVcopy(ag->npos, ag->corridor.getPos());
    }

    void turn(NavMeshAgent& agent, const Vec3& velocity, float minSpeed, float dt)
    {
        if (horizontalLength(velocity) < minSpeed) {
            return;
        }
        Transform& tf = agent.transform();
        const float wanted = glm::degrees(std::atan2(velocity.x, velocity.z));
        const float current = tf.eulerAngles().y;
        const float step = std::max(0.0f, agent.angularSpeed) * dt;
        const float yaw = current + std::clamp(deltaAngle(current, wanted), -step, step);
        tf.setRotation(angleAxis(yaw, kUp));
    }

    // A body that must face its way follows its motion while it runs and,
    // held to a slip or standing, comes round to where it means to go.
    // Following the motion at a run keeps the heading on it even while the
    // agent is still braking out of its last course.
    void turnBody(NavMeshAgent& agent, const dtCrowdAgent& ag, float dt)
    {
        const float following = std::max(kTurnMinSpeed, agent.slipSpeed);
        Vec3 way;
        if (!agent.turnToTravel) {
            turn(agent, agent.velocity_, kTurnMinSpeed, dt);
        } else if (horizontalLength(agent.velocity_) >= following) {
            turn(agent, agent.velocity_, following, dt);
        } else if (plannedWay(ag, way)) {
            turn(agent, way, 0.0f, dt);
        }
    }

    void afterStep(NavMeshAgent& agent, float dt)
    {
        const dtCrowdAgent* ag = crowd->getAgent(agent.slot_);
        agent.velocity_ = toVec(ag->vel);
        Transform& tf = agent.transform();
        tf.setPosition(toVec(ag->npos));
        agent.lastWritten_ = tf.position();
        turnBody(agent, *ag, dt);
        if (!agent.hasPath_) {
            return;
        }
        switch (ag->targetState) {
        case DT_CROWDAGENT_TARGET_FAILED:
        case DT_CROWDAGENT_TARGET_NONE:
            agent.hasPath_ = false;
            return;
        case DT_CROWDAGENT_TARGET_VALID:
            agent.remaining_ = distanceAlongCorners(*ag);
            if (agent.remaining_ <= std::max(0.0f, agent.stoppingDistance) + kArrivalSlack) {
                crowd->resetMoveTarget(agent.slot_);
                agent.hasPath_ = false;
            }
            return;
        default: // still searching: the straight line is the best guess
            agent.remaining_ = glm::distance(agent.lastWritten_, agent.destination_);
            return;
        }
    }

    void step(float dt)
    {
        // The list may not change while it is walked; placing only adds slots.
        for (NavMeshAgent* a : agents) {
            if (a->slot_ < 0) {
                place(*a, a->transform().position());
            } else {
                followHandMove(*a);
            }
        }
        for (NavMeshAgent* a : agents) {
            if (a->slot_ >= 0) {
                const dtCrowdAgentParams params = paramsFor(*a);
                crowd->updateAgentParameters(a->slot_, &params);
            }
        }
        crowd->update(dt, nullptr);
        for (NavMeshAgent* a : agents) {
            if (a->slot_ >= 0) {
                afterStep(*a, dt);
            }
        }
    }
};

Navigation::Navigation(NavMeshBuildSettings settings, std::filesystem::path cacheFolder)
    : impl_(std::make_unique<Impl>())
{
    impl_->settings = settings;
    if (!cacheFolder.empty()) {
        impl_->cache.emplace(std::move(cacheFolder));
    }
}

Navigation::~Navigation() = default;

void Navigation::rebuild()
{
    impl_->build();
    for (NavMeshAgent* a : impl_->agents) {
        if (!impl_->place(*a, a->transform().position())) {
            a->pending_ = false; // an agent off the mesh has nowhere to go
        }
    }
}

bool Navigation::hasMesh() const { return impl_->mesh != nullptr; }
bool Navigation::meshWasKept() const { return impl_->kept; }
int Navigation::polygonCount() const { return impl_->polygons; }

std::optional<Vec3> Navigation::samplePosition(const Vec3& point, float maxDistance) const
{
    if (!(maxDistance >= 0.0f)) {
        return std::nullopt;
    }
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    Vec3 onMesh;
    if (!impl_->nearest(point, extents, ref, onMesh) || glm::distance(point, onMesh) > maxDistance) {
        return std::nullopt;
    }
    return onMesh;
}

std::optional<std::vector<Vec3>> Navigation::calculatePath(const Vec3& from, const Vec3& to) const
{
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!impl_->nearest(from, extents, startRef, start) || !impl_->nearest(to, extents, endRef, end)) {
        return std::nullopt;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolygons);
    int count = 0;
    if (dtStatusFailed(impl_->query->findPath(startRef, endRef, &start.x, &end.x, &impl_->filter, polys.data(),
                                              &count, kMaxPathPolygons)) ||
        count == 0 || polys[static_cast<std::size_t>(count - 1)] != endRef) {
        return std::nullopt;
    }
    std::vector<float> corners(kMaxPathPolygons * 3);
    int cornerCount = 0;
    if (dtStatusFailed(impl_->query->findStraightPath(&start.x, &end.x, polys.data(), count, corners.data(), nullptr,
                                                      nullptr, &cornerCount, kMaxPathPolygons))) {
        return std::nullopt;
    }
    std::vector<Vec3> path;
    for (int i = 0; i < cornerCount; ++i) {
        path.push_back(toVec(&corners[static_cast<std::size_t>(i) * 3]));
    }
    return path;
}

void Navigation::join(NavMeshAgent& agent)
{
    if (impl_->isRegistered(agent)) {
        return;
    }
    impl_->agents.push_back(&agent);
    if (impl_->built) {
        impl_->place(agent, agent.transform().position());
    }
}

void Navigation::leave(NavMeshAgent& agent)
{
    impl_->unplace(agent);
    auto& list = impl_->agents;
    list.erase(std::remove(list.begin(), list.end(), &agent), list.end());
    agent.velocity_ = Vec3(0.0f);
}

bool Navigation::setDestination(NavMeshAgent& agent, const Vec3& target)
{
    if (!impl_->isRegistered(agent)) {
        Log::error(fmt::format("'{}': NavMeshAgent is not active", agent.gameObject().path()));
        return false;
    }
    if (!impl_->built) {
        agent.destination_ = target;
        agent.pending_ = true;
        return true;
    }
    if (agent.slot_ < 0) {
        impl_->reportOffMesh(agent);
        return false;
    }
    return impl_->requestMove(agent, target);
}

void Navigation::setStopped(NavMeshAgent& agent, bool stopped)
{
    agent.stopped_ = stopped;
    if (agent.slot_ >= 0 && impl_->crowd) {
        const dtCrowdAgentParams params = impl_->paramsFor(agent);
        impl_->crowd->updateAgentParameters(agent.slot_, &params);
    }
}

bool Navigation::warp(NavMeshAgent& agent, const Vec3& position)
{
    float extents[3];
    Impl::placementExtents(agent, extents);
    dtPolyRef ref = 0;
    Vec3 onMesh;
    if (!impl_->isRegistered(agent) || !impl_->nearest(position, extents, ref, onMesh)) {
        return false;
    }
    impl_->unplace(agent);
    agent.hasPath_ = false;
    agent.pending_ = false;
    agent.remaining_ = 0.0f;
    agent.velocity_ = Vec3(0.0f);
    return impl_->place(agent, onMesh);
}

void Navigation::resetPath(NavMeshAgent& agent)
{
    if (agent.slot_ >= 0 && impl_->crowd) {
        impl_->crowd->resetMoveTarget(agent.slot_);
    }
    agent.hasPath_ = false;
    agent.pending_ = false;
    agent.remaining_ = 0.0f;
}

void Navigation::sceneLoaded(Scene& scene)
{
    impl_->scene = &scene;
    // Agents enabled before this system existed join now.
    for (NavMeshAgent* a : scene.findComponents<NavMeshAgent>()) {
        if (a->isActiveAndEnabled() && !impl_->isRegistered(*a)) {
            impl_->agents.push_back(a);
        }
    }
    rebuild();
}

void Navigation::sceneUnloading(Scene&)
{
    impl_->clearMesh();
    impl_->agents.clear();
    impl_->scene = nullptr;
    impl_->built = false;
}

void Navigation::lateFrame(float dt)
{
    if (impl_->crowd && dt > 0.0f) {
        impl_->step(dt);
    }
}

} // namespace eng
