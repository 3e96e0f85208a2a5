/*
 * Checks the answers of the world's raycast and overlapSphere, and the triangles a collider gives
 * for walking on. Each test loads a small JSON scene whose sizes let the expected distances be
 * worked out by hand: a 1 m box centred at z 20 is met at 19.5. Several tests query straight after
 * the load without running a frame, so loading alone must make the colliders visible to queries.
 */
#include <algorithm>

#include "tests/platform/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// Along +Z from the origin: an "ignore ray casts" box, a detection trigger,
// a wall, and a body whose part sits on layer 9.
json rayScene()
{
    // Boxes with no size given are 1 m cubes, so the near surfaces lie at z 2.5, 5, 9.5 and 19.5.
    // Deer has no collider of its own; its child Body carries the box, on a layer Deer does not
    // share.
    return {{"objects",
             {object("Glass", {0, 0, 3}, {component("BoxCollider")}, {{"layer", 2}}),
              object("Sense", {0, 0, 6}, {component("SphereCollider", {{"radius", 1}, {"isTrigger", true}})}),
              object("Wall", {0, 0, 10}, {component("BoxCollider", {{"size", {4, 4, 1}}})}),
              {{"name", "Deer"},
               {"position", {0, 0, 20}},
               {"components", {component("Rigidbody", {{"isKinematic", true}})}},
               {"children", {object("Body", {0, 0, 0}, {component("BoxCollider")}, {{"layer", 9}})}}}}}};
}

TEST_F(PhysicsTest, RaycastHonoursLayersTriggersAndDistance)
{
    t.load(rayScene());
    struct Case {
        const char* what;
        eng::Vec3 origin;
        float maxDistance;
        eng::LayerMask mask;
        eng::QueryTriggers triggers;
        const char* hit; // object name, or nullptr
        float distance;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The last two rays start at z 12, beyond the wall, so Body is the one collider ahead: 19.5 -
    // 12 = 7.5. Asking for layer 0 there finds nothing, because the collider's own layer is what
    // counts, not that of the object holding the rigidbody.
    const Case cases[] = {
        {"default passes glass and trigger", {0, 0, 0}, inf, eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore, "Wall", 9.5f},
        {"triggers asked for", {0, 0, 0}, inf, eng::kDefaultRaycastLayers, eng::QueryTriggers::Collide, "Sense", 5.0f},
        {"layer 2 asked for", {0, 0, 0}, inf, eng::layerBit(2), eng::QueryTriggers::Ignore, "Glass", 2.5f},
        {"too short", {0, 0, 0}, 9.0f, eng::kDefaultRaycastLayers, eng::QueryTriggers::Ignore, nullptr, 0},
        {"part on its own layer", {0, 0, 12}, inf, eng::layerBit(9), eng::QueryTriggers::Ignore, "Body", 7.5f},
        {"body layer but not the part's", {0, 0, 12}, inf, eng::layerBit(0), eng::QueryTriggers::Ignore, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The direction has length 2 on purpose: distances must still come back in metres, 9.5 to
        // the wall and not 4.75.
        const auto hit = world().raycast(c.origin, {0, 0, 2}, c.maxDistance, c.mask, c.triggers);
        if (!c.hit) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
    // A hit names both the collider, on the child, and the rigidbody it belongs to, on the parent.
    const auto deer = world().raycast({0, 0, 12}, {0, 0, 1}, inf, eng::kAllLayers);
    ASSERT_TRUE(deer.has_value());
    EXPECT_EQ(deer->rigidbody, &get<eng::Rigidbody>("Deer"));
    // A direction of zero length gives no hit, even with the wall in the scene.
    EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 0}).has_value());
}

// A short ray onto a large floor, as a car's wheel casts it: the hit must be
// the surface itself however large the box is.
TEST_F(PhysicsTest, RaycastFindsTheSurfaceOfLargeBoxes)
{
    // The floor's top is at y 0, so a ray from 0.6 with a reach of 0.7 ends just 0.1 below it. An
    // error that grows with the box would soon break the tolerance. At 0.45 the ray comes down 900
    // m out on the 2000 m floor, still inside its edge at 1000 m.
    for (const float size : {20.0f, 200.0f, 2000.0f}) {
        SCOPED_TRACE(size);
        t.load({{"objects", {object("Floor", {0, -0.5, 0}, {component("BoxCollider", {{"size", {size, 1, size}}})})}}});
        t.frames(1);
        for (const float along : {0.0f, 0.3f, 0.45f}) { // of the way out from the middle
            const auto hit = world().raycast({0.8f, 0.6f, along * size}, {0, -1, 0}, 0.7f);
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, 0.6f, 1e-4f);
            EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
        }
    }
}

TEST_F(PhysicsTest, RaysSeeCollidersAddedMovedAndRemovedByGameCode)
{
    t.load(rayScene());
    auto& wall = t.object("Wall");
    // Moves the near face from 9.5 to 7.5; frames run before the ray is cast.
    wall.transform().setPosition({0, 0, 8});
    t.frames(2);
    EXPECT_NEAR(world().raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-3f);
    // No frame runs from here to the end, so the queries themselves must take in the change. With
    // the wall off, the next solid thing is Body at 19.5; the new post then stands in front of it,
    // its face at z 4.
    wall.setActive(false);
    EXPECT_EQ(world().raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().name(), "Body");
    auto& post = t.scene().createObject("Post");
    post.transform().setPosition({0, 0, 4.5f});
    post.addComponent<eng::BoxCollider>();
    EXPECT_EQ(world().raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().name(), "Post");
}

// Long rays are searched in stretches; whichever stretch holds the first hit,
// the answer is the closest one along the whole ray.
TEST_F(PhysicsTest, LongRayFindsTheClosestHitAtAnyDistance)
{
    struct Case {
        const char* what;
        float target; // centre of a unit box on the ray, 0 for none
        const char* hit;
        float distance;
    };
    // The trigger sphere spans z 10 to 70, so the first two targets lie within its bounds and must
    // be found although the trigger is ignored. Side runs along the first 200 m but starts at x
    // 2.5, so the ray passes beside it without a hit.
    const Case cases[] = {
        {"near", 20.0f, "Target", 19.5f},
        {"inside the trigger's box", 32.2f, "Target", 31.7f},
        {"far", 700.0f, "Target", 699.5f},
        {"nothing but the far wall", 0.0f, "Far", 949.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json objects = {
            object("Sense", {0, 0, 40}, {component("SphereCollider", {{"radius", 30}, {"isTrigger", true}})}),
            object("Side", {3, 0, 100}, {component("BoxCollider", {{"size", {1, 1, 200}}})}),
            object("Far", {0, 0, 950}, {component("BoxCollider", {{"size", {50, 50, 1}}})})};
        // Without a target the first solid surface is Far's near face, 950 - 0.5 = 949.5.
        if (c.target > 0.0f) {
            objects.push_back(object("Target", {0, 0, c.target}, {component("BoxCollider")}));
        }
        t.load({{"objects", objects}});
        const auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 1000.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    }
}

// The walk goes nearest box first and stops at the closest hit, whatever
// order the boxes joined the world in and however many lie beyond it.
TEST_F(PhysicsTest, RayFindsTheNearestOfARowJoinedFarthestFirst)
{
    json objects = json::array();
    // Counts down so that Post40, at z 400, joins first and Post1, at z 10, last of the row; join
    // order alone would give the wrong answer.
    for (int i = 40; i >= 1; --i) {
        objects.push_back(object("Post" + std::to_string(i), {0, 0, 10.0f * static_cast<float>(i)},
                                 {component("BoxCollider")}));
    }
    // A turned box whose bounds the ray enters before the first post's, but
    // whose surface it meets behind that post's face: its hit must not hide
    // the nearer one.
    objects.push_back(object("Turned", {1.8, 0, 10.5}, {component("BoxCollider", {{"size", {3, 3, 3}}})},
                             {{"rotation", {0, 45, 0}}}));
    t.load({{"objects", objects}});
    t.frames(3); // the still posts settle into the broadphase's fixed tree
    // Half the diagonal of the turned 3 m square is about 2.12, so its bounds begin at z 8.38,
    // ahead of Post1's face at 9.5. On the ray's line, x 0, its slanted side is met only at about
    // 10.18.
    const auto hit = world().raycast({0, 0, 0}, {0, 0, 1}, 1000.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Post1");
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    // This ray starts inside the turned box's bounds, which reach z 12.62, but beyond its surface,
    // which ends at about 10.82 on this line. Post2's face at 19.5 is therefore first.
    const auto past = world().raycast({0, 0, 12}, {0, 0, 1}, 1000.0f);
    ASSERT_TRUE(past.has_value());
    EXPECT_EQ(past->collider->gameObject().name(), "Post2");
    EXPECT_NEAR(past->distance, 7.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsEachTouchingColliderOnce)
{
    t.load({{"objects",
             {object("Crate", {2, 0, 0}, {component("BoxCollider"), component("SphereCollider")}),
              object("Far", {8, 0, 0}, {component("BoxCollider")}),
              object("Sense", {0, 0, 0}, {component("SphereCollider", {{"isTrigger", true}})}),
              object("Hidden", {-2, 0, 0}, {component("BoxCollider")}, {{"layer", 5}})}}});
    auto names = [](const std::vector<eng::Collider*>& found) {
        std::vector<std::string> out;
        for (auto* c : found) {
            out.push_back(describe(*c));
        }
        return out;
    };
    // The vectors are compared element by element, so the order matters too: objects as listed in
    // the scene, then components as listed on the object. By default Hidden's layer is included
    // and the trigger is left out.
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3.0f)),
              (std::vector<std::string>{"Crate.BoxCollider", "Crate.SphereCollider", "Hidden.BoxCollider"}));
    // Dropping layer 5 removes Hidden, and asking for triggers lets Sense in.
    EXPECT_EQ(names(world().overlapSphere({0, 0, 0}, 3.0f, ~eng::layerBit(5), eng::QueryTriggers::Collide)),
              (std::vector<std::string>{"Crate.BoxCollider", "Crate.SphereCollider", "Sense.SphereCollider"}));
    EXPECT_TRUE(world().overlapSphere({20, 0, 0}, 1.0f).empty());
}

TEST_F(PhysicsTest, MeshColliderIsHitAndBadMeshDataIsReported)
{
    eng::LogCapture log;
    json floor = component("MeshCollider", {{"vertices", {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}},
                                            {"triangles", {0, 2, 1, 0, 3, 2}}});
    json broken = component("MeshCollider", {{"vertices", {{0, 0, 0}, {1, 0, 0}}}, {"triangles", {0, 1, 7}}});
    t.load({{"objects", {object("Floor", {0, 0, 0}, {floor}, {{"scale", 2}}), object("Broken", {0, 5, 0}, {broken})}}});
    // x 8 lies outside the mesh's own 5 m half width and is covered only once the object's scale
    // of 2 stretches it to 10.
    const auto hit = world().raycast({8, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
    // Entries count from zero, so the 7 in {0, 1, 7} is entry 2; two vertices allow only the
    // indices 0 and 1.
    EXPECT_TRUE(log.contains("'Broken': MeshCollider triangle index 7 (entry 2) is outside the 2 vertices; it takes "
                             "no part in physics"));
    t.runFor(0.5f); // reported once, not every step
    // A count of one also shows that the good floor mesh logs nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(PhysicsTest, WalkableCollidersGiveOutwardFacingTriangles)
{
    t.load({{"objects",
             {object("Step", {0, 1, 0}, {component("BoxCollider", {{"size", {2, 1, 2}}, {"walkable", true}})}, {{"rotation", {0, 30, 0}}}),
              object("Rock", {5, 0, 0}, {component("SphereCollider", {{"walkable", true}})}),
              object("Pill", {-5, 0, 0}, {component("CapsuleCollider", {{"walkable", true}, {"direction", 0}})}),
              object("Sense", {0, 0, 9}, {component("BoxCollider", {{"walkable", true}, {"isTrigger", true}})})}}});
    for (const char* name : {"Step", "Rock", "Pill", "Sense"}) {
        SCOPED_TRACE(name);
        const auto& geometry = *t.object(name).getComponent<eng::Collider>();
        std::vector<eng::Vec3> v;
        std::vector<int> idx;
        geometry.appendWorldTriangles(v, idx);
        // A trigger is not walkable even when its walkable setting is true, and it adds no
        // triangles.
        if (std::string(name) == "Sense") {
            EXPECT_FALSE(geometry.isWalkable());
            EXPECT_TRUE(idx.empty());
            continue;
        }
        // An empty list would let the loop below pass without checking a single triangle.
        ASSERT_FALSE(idx.empty());
        const eng::Vec3 middle = t.object(name).transform().position();
        float upFacing = 0.0f;
        // Each shape is convex and centred on its object, so a triangle faces outward when its
        // normal, from the winding a, b, c, points the same way as the line from the middle to its
        // centroid. The small negative tolerance allows for rounding, and a triangle without area
        // gives 0 and passes.
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const eng::Vec3 a = v[idx[i]], b = v[idx[i + 1]], c = v[idx[i + 2]];
            const eng::Vec3 n = glm::cross(b - a, c - a);
            EXPECT_GE(glm::dot(n, (a + b + c) / 3.0f - middle), -1e-4f) << "triangle " << i / 3;
            upFacing = std::max(upFacing, n.y);
        }
        EXPECT_GT(upFacing, 0.0f);
    }
}

} // namespace
} // namespace physics_test
