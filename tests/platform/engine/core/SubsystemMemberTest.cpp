#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Subsystems.h"
#include "platform/engine/audio/AudioSource.h"
#include "tests/platform/engine/audio/AudioTestClips.h"
#include "tests/support/SceneJson.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;
using testing_support::component;
using testing_support::object;

struct MemberCase {
    const char* type;
    json fields;
    // Called once the systems are in, for members that join by doing something.
    const char* method;
};

class SubsystemMemberTest : public ::testing::TestWithParam<MemberCase> {};

// The systems come after the scene went live, so they take in the members
// enabled before them; every member must leave them again, whether its object
// is switched off first or simply removed. A system left holding a freed
// member uses it on the next frames, which AddressSanitizer reports (a
// speaker plays throughout, so that the sound system reads its listener).
TEST_P(SubsystemMemberTest, MembersOfASystemThatCameLateLeaveItWhenRemoved)
{
    const MemberCase& c = GetParam();
    testing_support::addToneClip("test.member", 5.0f);
    testing_support::TestEngine t;
    const json member = component(c.type, c.fields);
    t.load(testing_support::scene(
        {object("Ground", {0, -0.5, 0}, {component("BoxCollider", {{"size", {20, 1, 20}}, {"walkable", true}})}),
         object("Speaker", {0, 1, 0}, {component("AudioSource", {{"clip", "test.member"}, {"loop", true}})}),
         object("Off", {0, 0, 0}, {member}), object("Removed", {2, 0, 0}, {member})}));
    eng::installSubsystems(t.engine(), {});
    t.object("Speaker").getComponent<eng::AudioSource>()->play();
    for (const char* name : {"Off", "Removed"}) {
        if (c.method) {
            ASSERT_TRUE(t.object(name).components().back()->callMethod(c.method));
        }
    }
    t.frames(3);

    t.object("Off").setActive(false);
    t.frames(1);
    t.scene().destroy(t.object("Off"));
    t.scene().destroy(t.object("Removed"));
    t.frames(5);
    EXPECT_EQ(t.scene().findPath("Removed"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Members, SubsystemMemberTest,
    ::testing::Values(MemberCase{"BoxCollider", json::object(), nullptr},
                      MemberCase{"Rigidbody", json::object(), nullptr},
                      MemberCase{"Animation", json::object(), nullptr},
                      MemberCase{"Animator", json::object(), nullptr},
                      MemberCase{"AudioListener", json::object(), nullptr},
                      MemberCase{"AudioSource", {{"clip", "test.member"}, {"loop", true}}, "play"},
                      MemberCase{"NavMeshAgent", json::object(), nullptr}),
    [](const ::testing::TestParamInfo<MemberCase>& param) { return std::string(param.param.type); });

} // namespace
