/*
 * Casts rays and overlaps spheres against the collision world and, when the query asks for
 * triggers, against the separate trigger tree. One filter serves both: its group bits let Bullet
 * skip objects early, then its record test judges each reported hit. A ray goes through a callback
 * that keeps the nearest accepted record, while a sphere gathers touching records without repeats,
 * first from the world and then from the tree. Bullet's results become engine types only at the
 * end.
 */
#include "platform/engine/physics/detail/WorldQueries.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

#include "platform/engine/physics/detail/BulletConversions.h"
#include "platform/engine/physics/detail/PhysicsRecords.h"
#include "platform/engine/physics/detail/RayWalk.h"
#include "platform/engine/physics/detail/TriggerVolumes.h"

namespace eng {

namespace {

// Far enough for "no limit" without infinities reaching Bullet.
constexpr float kLongestRay = 1.0e6f;

// The rules a ray and an overlap share. The record test is the final word,
// because the parts of a body may sit on other layers than the body as a whole.
struct QueryFilter {
    LayerMask mask = kAllLayers;
    bool hitTriggers = false;

    QueryFilter(LayerMask layerMask, QueryTriggers triggers)
        : mask(layerMask), hitTriggers(triggers == QueryTriggers::Collide)
    {
    }

    // Sets up the callback's own filter: a query belongs to every layer.
    void configure(btCollisionWorld::RayResultCallback& cb) const { configureGroups(cb); }
    void configure(btCollisionWorld::ContactResultCallback& cb) const { configureGroups(cb); }

    bool accepts(const ColliderRecord* r) const
    {
        // A hit that resolves to no record is refused here, so callbacks may pass null straight
        // in.
        return r && r->usable() && (layerBit(r->layer) & mask) && (hitTriggers || !r->builtTrigger);
    }

private:
    template <class Callback> void configureGroups(Callback& cb) const
    {
        // All bits set, so the group half of Bullet's two-way filter test passes for any object
        // whose own mask is not empty.
        cb.m_collisionFilterGroup = -1;
        cb.m_collisionFilterMask = groupOf(mask);
    }
};

// Keeps the nearest accepted hit. The record stays null until one is accepted, which is how the
// caller tells a miss.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    explicit ClosestRay(const QueryFilter& f) : filter(f) { filter.configure(*this); }

    QueryFilter filter;
    ColliderRecord* record = nullptr;
    btVector3 normal;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override
    {
        // For a compound shape Bullet puts the child's index in the triangle index; -1 stands for
        // a hit that carries no shape info.
        const int child = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRecord* r = recordOf(hit.m_collisionObject, child);
        if (!filter.accepts(r)) {
            // Handing back the unchanged fraction keeps the ray at its present length. If a
            // refused collider is met at 0.2, one behind it at 0.5 can still be the answer.
            return m_closestHitFraction;
        }
        m_closestHitFraction = hit.m_hitFraction;
        m_collisionObject = hit.m_collisionObject;
        record = r;
        // A local normal is a direction, so only the object's rotation is applied, not its
        // position.
        normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                    : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        return hit.m_hitFraction;
    }
};

struct SphereOverlap : btCollisionWorld::ContactResultCallback {
    SphereOverlap(const QueryFilter& f, const btCollisionObject& p) : filter(f), probe(&p)
    {
        filter.configure(*this);
    }

    QueryFilter filter;
    const btCollisionObject* probe;
    std::vector<ColliderRecord*> found;

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override
    {
        // Bullet also reports points across a small gap, within its contact margin. Only a
        // distance of 0 or less is a touch.
        if (point.getDistance() > 0.0f) {
            return 0;
        }
        // Bullet may hand over the pair in either order, so the probe is recognised by its
        // address, and the other side's wrapper and index are chosen to match.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        ColliderRecord* r = nullptr;
        if (other->getCollisionObject()->getUserIndex() == kBodyObject && other->getCollisionShape()) {
            // The wrapper of a compound's part carries the part's own shape.
            r = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
        }
        // Reached for objects that are not bodies, and for a body's shape that carries no record
        // of its own.
        if (!r) {
            r = recordOf(other->getCollisionObject(), firstIsProbe ? index1 : index0);
        }
        // One collider can yield several contact points, but is listed once.
        if (filter.accepts(r) && std::find(found.begin(), found.end(), r) == found.end()) {
            found.push_back(r);
        }
        return 0;
    }
};

// Each trigger whose box the probe's reaches, tested as the world's objects are.
void overlapTriggers(btCollisionWorld& world, const btDbvt& triggers, btCollisionObject& probe,
                     btCollisionWorld::ContactResultCallback& overlap)
{
    struct Leaves : btDbvt::ICollide {
        Leaves(btCollisionWorld& w, btCollisionObject& p, btCollisionWorld::ContactResultCallback& o)
            : world(w), probe(p), overlap(o)
        {
        }

        btCollisionWorld& world;
        btCollisionObject& probe;
        btCollisionWorld::ContactResultCallback& overlap;

        void Process(const btDbvtNode* leaf) override
        {
            // The pair test does not consult the callback's group and mask, so for triggers the
            // filter's record test alone decides.
            world.contactPairTest(&probe, static_cast<ColliderRecord*>(leaf->data)->object.get(), overlap);
        }
    } leaves(world, probe, overlap);
    btVector3 min;
    btVector3 max;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), min, max);
    triggers.collideTV(triggers.m_root, btDbvtVolume::FromMM(min, max), leaves);
}

} // namespace

std::optional<RaycastHit> WorldQueries::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggers triggers) const
{
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN fails too. An infinite distance passes and is cut
    // to the longest ray below.
    if (!(length > 1.0e-12f) || !finite(origin) || !finite(direction) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = toBt(origin);
    // The direction need not be a unit vector: with (0, 0, 2) and a reach of 10 the factor is 5,
    // and the ray ends 10 units away.
    const btVector3 to = toBt(origin + direction * (reach / length));
    const QueryFilter filter(layerMask, triggers);
    const RayWalk walk(world_, from, to);
    ClosestRay ray(filter);
    walk.closest(filter.hitTriggers ? &triggers_.tree() : nullptr, ray);
    if (!ray.record) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.point = toVec(from.lerp(to, ray.m_closestHitFraction));
    hit.normal = toVec(ray.normal.normalized());
    // The fraction runs over the whole reach, so 0.25 of a reach of 10 is a distance of 2.5.
    hit.distance = ray.m_closestHitFraction * reach;
    hit.collider = ray.record->collider;
    hit.rigidbody = ray.record->rigidbody();
    return hit;
}

std::vector<Collider*> WorldQueries::overlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                                   QueryTriggers triggers) const
{
    std::vector<Collider*> out;
    // A radius of 0 is allowed and tests a point; a negative or non-finite one finds nothing.
    if (!finite(center) || !std::isfinite(radius) || radius < 0.0f) {
        return out;
    }
    btSphereShape sphere(radius);
    // A temporary object that never joins the world. It only points at the sphere, which must
    // therefore outlive the tests below.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    SphereOverlap overlap(QueryFilter(layerMask, triggers), probe);
    world_.contactTest(&probe, overlap);
    // The world test cannot see triggers, as they live in their own tree. Both passes add to the
    // same list.
    if (overlap.filter.hitTriggers) {
        overlapTriggers(world_, triggers_.tree(), probe, overlap);
    }
    // Gives the answer in serial order instead of the order in which Bullet happened to report
    // contacts.
    std::sort(overlap.found.begin(), overlap.found.end(), bySerial<ColliderRecord>);
    for (ColliderRecord* r : overlap.found) {
        out.push_back(r->collider);
    }
    return out;
}

} // namespace eng
