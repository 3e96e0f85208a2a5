#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/weapons/BulletMover.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/weapons/WeaponEffects.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/targets/CharacterDamage.h"
#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace shot_test {

using nlohmann::json;

// A camera at the origin looking along +z with a gun below it, and a human
// target 10 m ahead: a body ("Flesh") and a head ("Head") on layer 13 under
// a root with CharacterDamage. The scene's own bullet template flies from
// the gun. Hub events are counted while the fixture lives.
class ShotFixture {
public:
    // `targetComponents` join the target's root, as a rig's animator does.
    explicit ShotFixture(json gunFields = json::object(), json extraObjects = json::array(),
                         json targetComponents = json::array())
    {
        t.constants().totalEnemies = 3;
        t.constants().requiredHeadShots = 0;
        sniper::EventManager::GameCompleted.subscribe<&ShotFixture::completed>(this);
        sniper::EventManager::GameFailed.subscribe<&ShotFixture::failed>(this);
        sniper::EventManager::HeadShotFire.subscribe<&ShotFixture::headShot>(this);
        json gun = {{"type", "WeaponBehavior"}, {"Bullet", "Bullet"}, {"BulletFirePos", "Main Camera/Gun/FirePos"},
                    {"spread", 0}, {"zoomSpread", 0}, {"damage", 30}};
        for (auto& [key, value] : gunFields.items()) {
            gun[key] = value;
        }
        json objects = {
            {{"name", "Main Camera"},
             {"components", {{{"type", "Camera"}}}},
             {"children",
              {{{"name", "Gun"},
                {"position", {0.2, -0.2, 0.4}},
                {"components", {gun, {{"type", "WeaponEffects"}}}},
                {"children", {{{"name", "FirePos"}}}}}}}},
            {{"name", "Target"},
             {"position", {0, 0, 10}},
             {"components", {{{"type", "CharacterDamage"}, {"hitPoints", 100}}}},
             {"children",
              {{{"name", "Body"},
                {"tag", "Flesh"},
                {"layer", 13},
                {"position", {0, -0.6, 0}},
                {"components", {{{"type", "BoxCollider"}, {"size", {0.6, 1.2, 0.4}}}}}},
               {{"name", "Head"},
                {"tag", "Head"},
                {"layer", 13},
                {"position", {0, 0.25, 0}},
                {"components", {{{"type", "SphereCollider"}, {"radius", 0.15}}}}}}}}};
        for (const auto& c : targetComponents) {
            objects[1]["components"].push_back(c);
        }
        for (const auto& o : extraObjects) {
            objects.push_back(o);
        }
        t.load({{"objects", objects}}, "Shots");
        t.frames(1);
    }
    ~ShotFixture()
    {
        sniper::EventManager::GameCompleted.unsubscribe<&ShotFixture::completed>(this);
        sniper::EventManager::GameFailed.unsubscribe<&ShotFixture::failed>(this);
        sniper::EventManager::HeadShotFire.unsubscribe<&ShotFixture::headShot>(this);
    }
    ShotFixture(const ShotFixture&) = delete;
    ShotFixture& operator=(const ShotFixture&) = delete;

    // These accessors look the object up on each call and dereference without a check. After a
    // possible kill, make sure "Target" still exists before calling target().
    sniper::WeaponBehavior& gun() { return *t.object("Main Camera/Gun").getComponent<sniper::WeaponBehavior>(); }
    sniper::WeaponEffects& effects() { return *t.object("Main Camera/Gun").getComponent<sniper::WeaponEffects>(); }
    sniper::CharacterDamage& target() { return *t.object("Target").getComponent<sniper::CharacterDamage>(); }
    eng::Transform& camera() { return t.object("Main Camera").transform(); }

    // Turns the camera onto `point` and fires one shot, as the kit would.
    void shootAt(const eng::Vec3& point)
    {
        // The camera must turn before the shot starts, and `point` must differ from its position
        // to give a direction.
        camera().setRotation(eng::lookRotation(point - camera().position()));
        // The rays are resolved inside this call, so tests read hit points without stepping a
        // frame; the waits of the routine need frames.
        gun().startRoutine("FireOneShot", gun().FireOneShot());
    }
    eng::Vec3 body() { return t.object("Target/Body").transform().position(); }
    eng::Vec3 head() { return t.object("Target/Head").transform().position(); }
    eng::GameObject* flyingBullet() { return t.scene().find("Bullet(Clone)"); }
    // Frames until no bullet flies any more, or `limit` of them.
    void untilLanded(int limit = 600)
    {
        // A landed bullet may stay in the scene with `fire` false, so both are tested, existence
        // first to guard the dereference. Reaching `limit` is not reported; the caller has to
        // check the result.
        for (int i = 0; i < limit && flyingBullet() && flyingBullet()->getComponent<sniper::BulletMover>()->fire; ++i) {
            t.frames(1);
        }
    }

    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    int completions = 0;
    int failures = 0;
    int headShots = 0;

private:
    void completed() { ++completions; }
    void failed() { ++failures; }
    void headShot() { ++headShots; }
};

} // namespace shot_test
