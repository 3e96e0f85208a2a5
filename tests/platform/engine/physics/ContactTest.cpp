/*
 * Exercises how trigger and collision contacts are reported to components: when they begin,
 * continue and end, and who hears of them. Scenes are built as JSON and loaded into the fixture's
 * engine, bodies are moved by hand or by velocity while frames run, and journal components write
 * what they are told into one shared list that the tests count and search. Because that list is
 * shared by the journals in a scene, each line starts with the label of its writer, and tests
 * clear it between phases to count only what follows.
 */
#include <algorithm>
#include <cmath>

#include "tests/platform/engine/physics/PhysicsFixture.h"

namespace physics_test {
namespace {

// A kinematic body carrying two colliders, swept through a trigger box.
json sweepScene(json zoneExtra = json::object())
{
    // The zone gets no Rigidbody here; the kinematic one on the mover is what lets the pairs be
    // reported.
    json zone = component("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}});
    return {{"objects",
             {object("Zone", {0, 0, 0}, {zone, component("TestContactJournal", {{"label", "zone"}})}, zoneExtra),
              object("Mover", {-4, 0, 0},
                     {component("BoxCollider", {{"size", {0.5, 0.5, 0.5}}}), component("SphereCollider", {{"radius", 0.4}}),
                      component("Rigidbody", {{"isKinematic", true}}),
                      component("TestContactJournal", {{"label", "mover"}})})}}};
}

// Moves the mover 0.1 m a frame until its x reaches `to`, about 80 frames from -4 to the default
// 4. A mover already at or beyond `to` stays put.
void sweep(testing_support::TestEngine& t, float to = 4.0f)
{
    auto& transform = t.object("Mover").transform();
    while (transform.position().x < to) {
        transform.translate({0.1f, 0, 0}, eng::Space::World);
        t.frames(1);
    }
    // A single frame need not hold a physics step, so a few more let the final place be seen
    // before the caller counts.
    t.frames(3);
}

TEST_F(PhysicsTest, TriggerPairsEnterStayAndExitOnceEachInOrder)
{
    t.load(sweepScene());
    sweep(t);
    const auto& lines = ContactJournal::lines();
    for (const std::string other : {"Mover.BoxCollider", "Mover.SphereCollider"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(count("zone entered " + other), 1);
        EXPECT_EQ(count("zone exited " + other), 1);
        // The box, half size 0.25, overlaps the zone from x -1.25 to 1.25 and the sphere from -1.4
        // to 1.4: at least some 25 frames, ample for more than five stays.
        EXPECT_GT(count("zone stayed " + other), 5);
        const auto entered = std::find(lines.begin(), lines.end(), "zone entered " + other);
        const auto exited = std::find(lines.begin(), lines.end(), "zone exited " + other);
        const auto firstStay = std::find(lines.begin(), lines.end(), "zone stayed " + other);
        // base() turns the reverse iterator into the position just after the last stay, so the
        // comparison below puts the exit later than every stay.
        const auto lastStay = std::find(lines.rbegin(), lines.rend(), "zone stayed " + other).base();
        EXPECT_LT(entered, firstStay);
        EXPECT_LT(lastStay, exited);
    }
    // The body hears of each of its pairs too, once.
    EXPECT_EQ(count("mover entered Zone.BoxCollider"), 2);
    // A line names only the collider on the other side, so the mover's box and sphere pairs give
    // the same text and count as two.
    EXPECT_EQ(count("mover exited Zone.BoxCollider"), 2);
}

TEST_F(PhysicsTest, TriggersNeedARigidbodyOnOneSide)
{
    t.load({{"objects",
             {object("Zone", {0, 0, 0},
                     {component("SphereCollider", {{"radius", 2}, {"isTrigger", true}}),
                      component("TestContactJournal", {{"label", "zone"}})}),
              object("Wall", {0, 0, 0}, {component("BoxCollider")})}}});
    // The wall lies inside the zone all along, yet with no Rigidbody on either object nothing may
    // be logged.
    t.runFor(0.5f);
    EXPECT_TRUE(ContactJournal::lines().empty());
}

TEST_F(PhysicsTest, DisablingAColliderEndsItsPairsWithExit)
{
    t.load(sweepScene());
    // Stopping near x 0 leaves both of the mover's colliders inside the zone, each with an open
    // pair.
    sweep(t, 0.0f);
    ASSERT_EQ(count("zone entered Mover.SphereCollider"), 1);
    get<eng::SphereCollider>("Mover").setEnabled(false);
    // No frame runs in between: the exit must be logged by the time setEnabled returns, and only
    // for the disabled collider's pair.
    EXPECT_EQ(count("zone exited Mover.SphereCollider"), 1);
    EXPECT_EQ(count("zone exited Mover.BoxCollider"), 0);
    ContactJournal::lines().clear();
    t.runFor(0.2f);
    EXPECT_EQ(count("zone stayed Mover.SphereCollider"), 0);
    EXPECT_GT(count("zone stayed Mover.BoxCollider"), 0);
    // Removing the whole body ends the other pair; nothing reaches the removed object.
    t.scene().destroy(t.object("Mover"));
    t.frames(1);
    // Being the last line, the zone's exit also shows that the mover's journal wrote nothing after
    // it.
    EXPECT_EQ(ContactJournal::lines().back(), "zone exited Mover.BoxCollider");
    ContactJournal::lines().clear();
    t.runFor(0.2f);
    EXPECT_TRUE(ContactJournal::lines().empty());
}

// A trigger on a kinematic body creeps along X towards a still shape at the
// origin; it must be told exactly when the surfaces meet, whichever way the
// pair is measured (closed forms, GJK, or Bullet's own test for meshes).
struct MeetingCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores.
    const char* name;
    json trigger;    // the mover's trigger collider
    json other;      // the still collider
    json rotation;   // of the still object, degrees
    float meetsAtX;  // the mover's X where the surfaces touch
};

class TriggerMeetingTest : public PhysicsTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(TriggerMeetingTest, EntersWhereTheSurfacesMeetAndExitsOnceApart)
{
    const MeetingCase& c = GetParam();
    json trigger = c.trigger;
    trigger["isTrigger"] = true;
    t.load({{"objects",
             {object("Still", {0, 0, 0}, {c.other}, {{"rotation", c.rotation}}),
              object("Mover", {-4, 0, 0},
                     {trigger, component("Rigidbody", {{"isKinematic", true}}),
                      component("TestContactJournal", {{"label", "mover"}})})}}});
    auto& transform = t.object("Mover").transform();
    const std::string entered = "mover entered Still." + c.other["type"].get<std::string>();
    const float step = 0.01f;
    // The bound at the origin ends the loop if no entry is ever logged, so a missed contact fails
    // the assertion below instead of looping forever.
    while (count(entered) == 0 && transform.position().x < 0.0f) {
        transform.translate({step, 0, 0}, eng::Space::World);
        t.frames(2); // at least one physics step at every place
    }
    ASSERT_EQ(count(entered), 1);
    // One step of travel, and Bullet rounds a box's corners by its 4 cm margin.
    EXPECT_NEAR(transform.position().x, c.meetsAtX, 0.03f);
    // At -4 every pair is well apart: the widest still shape reaches 1.42 m from the origin and
    // the triggers 0.5 m from the mover.
    transform.setPosition({-4, 0, 0});
    t.frames(3);
    EXPECT_EQ(count("mover exited Still." + c.other["type"].get<std::string>()), 1);
}

// A flat 4 x 4 wall in the plane x = 0, made of two triangles that share the diagonal from corner
// 0 to corner 2.
const json kWall = component("MeshCollider", {{"vertices", {{0, -2, -2}, {0, 2, -2}, {0, 2, 2}, {0, -2, 2}}},
                                              {"triangles", {0, 1, 2, 0, 2, 3}}});

// The meeting place is minus the sum of both reaches along X. A sphere of radius 0.5 meets a box
// of half size 1 at -1.5; turned 45 degrees, the box points an edge at the mover and reaches
// sqrt(2), which gives about -1.914. The capsule lies across the path, so only its radius counts,
// and the wall has no thickness to add.
INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerMeetingTest,
    ::testing::Values(
        MeetingCase{"SphereBox", component("SphereCollider", {{"radius", 0.5}}),
                    component("BoxCollider", {{"size", {2, 2, 2}}}), {0, 0, 0}, -1.5f},
        MeetingCase{"SphereTurnedBox", component("SphereCollider", {{"radius", 0.5}}),
                    component("BoxCollider", {{"size", {2, 2, 2}}}), {0, 45, 0}, -(std::sqrt(2.0f) + 0.5f)},
        MeetingCase{"SphereSphere", component("SphereCollider", {{"radius", 0.5}}),
                    component("SphereCollider", {{"radius", 1}}), {0, 0, 0}, -1.5f},
        MeetingCase{"SphereCapsule", component("SphereCollider", {{"radius", 0.5}}),
                    component("CapsuleCollider", {{"radius", 0.5}, {"height", 3}, {"direction", 2}}), {0, 0, 0}, -1.0f},
        MeetingCase{"BoxBox", component("BoxCollider", {{"size", {1, 1, 1}}}),
                    component("BoxCollider", {{"size", {2, 2, 2}}}), {0, 0, 0}, -1.5f},
        MeetingCase{"BoxTurnedBox", component("BoxCollider", {{"size", {1, 1, 1}}}),
                    component("BoxCollider", {{"size", {2, 2, 2}}}), {0, 45, 0}, -(std::sqrt(2.0f) + 0.5f)},
        MeetingCase{"SphereMesh", component("SphereCollider", {{"radius", 0.5}}), kWall, {0, 0, 0}, -0.5f}),
    [](const ::testing::TestParamInfo<MeetingCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, AListenerAddedLaterHearsItsObjectsContacts)
{
    // The zone's object starts with nothing that listens to contacts.
    t.load({{"objects",
             {object("Zone", {0, 0, 0}, {component("SphereCollider", {{"radius", 2}, {"isTrigger", true}})}),
              object("Mover", {0, 0, 0},
                     {component("BoxCollider"), component("Rigidbody", {{"isKinematic", true}})})}}});
    t.runFor(0.2f);
    auto& journal = *t.object("Zone").addComponent<ContactJournal>();
    // The label must be set before the next step, as the count below looks for lines starting with
    // it. The overlap began long before, so stays are counted, not entries.
    journal.label = "zone";
    t.runFor(0.2f);
    EXPECT_GT(count("zone stayed Mover.BoxCollider"), 0);
}

// Takes out whatever enters it, from inside the callback.
class Shredder : public eng::Component {
public:
    bool disableSelf = false;

protected:
    // Deactivates and destroys the other object while its contact is still being delivered, so the
    // caller is left holding a contact whose object is on its way out.
    void onTriggerEntered(eng::Collider& other) override
    {
        other.gameObject().setActive(false);
        scene().destroy(other.gameObject());
        // Switches off the very collider whose contact is being reported, with the other rocks'
        // entries from the same step possibly still to be told.
        if (disableSelf) {
            getComponent<eng::Collider>()->setEnabled(false);
        }
    }
};

const eng::Registration<Shredder> shredder("TestShredder", [](eng::TypeBuilder<Shredder>& t) {
    t.field("disableSelf", &Shredder::disableSelf);
});

TEST_F(PhysicsTest, RemovalDuringACallbackIsSafeAndSilencesTheRemoved)
{
    // Three rocks reach the zone in the same step; the zone joined first, so
    // it is told first and takes each rock out before the rock hears of it.
    const eng::Vec3 starts[] = {{4, 0, 0}, {-4, 0, 0}, {0, 0, 4}};
    for (const bool disableSelf : {false, true}) {
        SCOPED_TRACE(disableSelf);
        // The list outlives each pass, so without this the second pass would count the first one's
        // lines too.
        ContactJournal::lines().clear();
        json objects = json::array({object("Zone", {0, 0, 0},
                                           {component("SphereCollider", {{"radius", 2}, {"isTrigger", true}}),
                                            component("TestShredder", {{"disableSelf", disableSelf}}),
                                            component("TestContactJournal", {{"label", "zone"}})})});
        for (int i = 0; i < 3; ++i) {
            objects.push_back(object("Rock" + std::to_string(i), {starts[i].x, starts[i].y, starts[i].z},
                                     {component("SphereCollider", {{"radius", 0.5}}),
                                      component("Rigidbody", {{"useGravity", false}}),
                                      component("TestContactJournal", {{"label", "rock"}})}));
        }
        t.load({{"objects", objects}});
        for (int i = 0; i < 3; ++i) {
            // Each rock flies at the centre at 4 m/s. Its surface meets the zone at a distance of
            // 2 + 0.5 = 2.5 m, so all three arrive after 1.5 m, at about 0.375 s.
            get<eng::Rigidbody>("Rock" + std::to_string(i)).setVelocity(-starts[i]);
        }
        t.runFor(2.0f);
        for (int i = 0; i < 3; ++i) {
            const std::string rock = "Rock" + std::to_string(i) + ".SphereCollider";
            EXPECT_EQ(count("zone entered " + rock), 1) << rock;
            EXPECT_EQ(count("zone exited " + rock), 1) << rock;
            // A rock is gone before a second step could find it inside, so its pair goes from
            // entry to exit with no stay.
            EXPECT_EQ(count("zone stayed " + rock), 0) << rock;
            EXPECT_EQ(t.scene().findPath("Rock" + std::to_string(i)), nullptr);
        }
        EXPECT_EQ(count("rock entered Zone.SphereCollider"), 0);
        EXPECT_EQ(get<eng::SphereCollider>("Zone").enabled(), !disableSelf);
    }
}

TEST_F(PhysicsTest, CollisionReportsRelativeSpeedToTheBodyAndItsPart)
{
    t.load({{"objects",
             {object("Ground", {0, -0.5, 0},
                     {component("BoxCollider", {{"size", {10, 1, 10}}}), component("TestContactJournal", {{"label", "ground"}})}),
              {{"name", "Ball"},
               {"position", {0, 3, 0}},
               {"components", {component("Rigidbody", {{"useGravity", false}}), component("TestContactJournal", {{"label", "ball"}})}},
               {"children", {object("Shell", {0, 0, 0}, {component("SphereCollider", {{"radius", 0.5}}),
                                                         component("TestContactJournal", {{"label", "shell"}})})}}}}}});
    // Without gravity the speed is still 10 at the impact, after 2.5 m or about 0.25 s.
    get<eng::Rigidbody>("Ball").setVelocity({0, -10, 0});
    t.runFor(1.0f);
    EXPECT_EQ(count("ground hit Shell.SphereCollider"), 1);
    EXPECT_EQ(count("shell hit Ground.BoxCollider"), 1);
    EXPECT_EQ(count("ball hit Ground.BoxCollider"), 1);
    // One report for each journal: the ground, the shell that owns the collider, and the ball that
    // owns the body.
    ASSERT_EQ(ContactJournal::collisions().size(), 3u);
    for (const eng::Collision& hit : ContactJournal::collisions()) {
        EXPECT_NEAR(hit.relativeSpeed, 10.0f, 0.5f);
    }
    const auto& groundHit = ContactJournal::collisions().front(); // lower serial is told first
    // The collider sits on a child, so the body reported is the parent's while the object reported
    // is the child.
    EXPECT_EQ(groundHit.rigidbody, &get<eng::Rigidbody>("Ball"));
    EXPECT_EQ(groundHit.gameObject, &t.object("Ball/Shell"));
    EXPECT_NEAR(groundHit.normal.y, -1.0f, 0.01f); // from the ball towards the ground
    EXPECT_NEAR(groundHit.point.y, 0.0f, 0.2f); // within one step of travel
}

} // namespace
} // namespace physics_test
