/*
 * Builds a complete player rig with weapons and HUD from JSON and loads it, so tests can work on
 * the connected components without the full mission scene. The constructor writes the mission
 * state, subscribes to the failure event, appends ground, player and HUD to the caller's objects,
 * loads them as one scene and lets it settle. Components refer to each other by object path, so
 * renaming an object means changing every path that runs through it. The accessors find their
 * component by the same paths and dereference it unchecked.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "game/weapons/CameraKick.h"
#include "game/player/FPSPlayer.h"
#include "game/weapons/GunRotation.h"
#include "game/player/InputControl.h"
#include "game/hud/PlayerUIManager.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace rig_test {

using nlohmann::json;

// The player as the mission scene rigs it, on flat ground: the look on the
// camera root, the kick on the main camera, the gun holder with its weapon
// set of a sidearm (slot 0) and two scoped rifles, and a HUD canvas with the
// manager, its bars and the scope picture. Hub events are counted.
class PlayerRigFixture {
public:
    static json weapon(const std::string& name, bool scoped)
    {
        // An unscoped gun is owned from the start and shows the aiming crosshair; a scoped one
        // starts unowned and without it. The clip holds 4 of 5, leaving room for one round, with 3
        // in reserve, so both firing and reloading have something to work on.
        json fields = {{"type", "WeaponBehavior"}, {"haveWeapon", !scoped}, {"showAimingCrosshair", !scoped},
                       {"bulletsLeft", 4},        {"bulletsPerClip", 5},   {"ammo", 3},
                       {"drawTime", 0}};
        json mesh = {{"name", "Mesh"}};
        // json::array spells out the one-element lists, because a braced list around a single
        // value may be taken as that value and not as an array.
        return {{"name", name}, {"tag", "gun"}, {"components", json::array({fields})}, {"children", json::array({mesh})}};
    }

    // `gunNumber` and `level` are the shop's gun and the mission, as the mission state holds them at load.
    explicit PlayerRigFixture(json objects = json::array(), std::int32_t gunNumber = 0, std::int32_t level = 0)
    {
        // Written before the load below, so components that read the mission state while starting
        // find these values.
        t.constants().constSelectedGunNumber = gunNumber;
        t.constants().level = level;
        // Subscribed before the load, so a failure raised while the scene starts or settles is
        // counted too.
        sniper::EventManager::GameFailed.subscribe<&PlayerRigFixture::failed>(this);
        // The box is 1 high and centred at -0.5, which puts its top at y = 0. The player's
        // capsule, 2 high and centred at y = 1, therefore starts with its foot on the ground.
        objects.push_back({{"name", "Ground"},
                           {"position", {0, -0.5, 0}},
                           {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}});
        // The order of the paths in weaponOrder sets the slots: Sidearm 0, Rifle 1, Rifle2 2. The
        // camera root sits 0.7 above the player's centre, so the eye is at y = 1.7, and the kick's
        // dampOriginY is given the same 0.7.
        objects.push_back(
            {{"name", "FPS Player"},
             {"tag", "Player"},
             {"position", {0, 1, 0}},
             {"components",
              {{{"type", "FPSPlayer"}},
               {{"type", "InputControl"}},
               {{"type", "CapsuleCollider"}, {"radius", 0.4}, {"height", 2}},
               {{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
               {{"type", "BodyWalker"}},
               {{"type", "IronSights"}, {"gunHolder", "FPS Player/Camera Root/Main Camera/Weapons"}}}},
             {"children",
              {{{"name", "Camera Root"},
                {"position", {0, 0.7, 0}},
                {"components", {{{"type", "SmoothMouseLook"}, {"smoothing", 1}}}},
                {"children",
                 {{{"name", "Main Camera"},
                   {"components",
                    {{{"type", "Camera"}},
                     {{"type", "Animation"}, {"playAutomatically", false}, {"clips", {{{"name", "CameraKick"}, {"length", 0.12}}}}},
                     {{"type", "CameraKick"}, {"playerObj", "FPS Player"}, {"dampOriginY", 0.7}}}},
                   {"children",
                    {{{"name", "Weapons"},
                      {"components",
                       {{{"type", "GunRotation"}},
                        {{"type", "PlayerWeapons"},
                         {"weaponOrder",
                          {"FPS Player/Camera Root/Main Camera/Weapons/Sidearm",
                           "FPS Player/Camera Root/Main Camera/Weapons/Rifle",
                           "FPS Player/Camera Root/Main Camera/Weapons/Rifle2"}}}}},
                      {"children", {weapon("Sidearm", false), weapon("Rifle", true), weapon("Rifle2", true)}}}}}}}}}}}});
        // The manager gets its widgets by path, so each name below must match its field. The scope
        // picture starts inactive, so a test can see it being switched on.
        objects.push_back(
            {{"name", "HUD"},
             {"components", {{{"type", "Canvas"}}}},
             {"children",
              {{{"name", "Controller"},
                {"components",
                 {{{"type", "_PlayerUIController"}},
                  {{"type", "_PlayerUIManager"},
                   {"playerInputObject", "FPS Player"},
                   {"playerHealthSlider", "HUD/Health"},
                   {"ammoText", "HUD/Ammo"},
                   {"ZoomImage", "HUD/ZoomImage"},
                   {"ZoomSlider", "HUD/ZoomSlider"}}}}},
               {{"name", "Health"}, {"components", {{{"type", "UiRect"}}, {{"type", "Slider"}}}}},
               {{"name", "Ammo"}, {"components", {{{"type", "UiRect"}}, {{"type", "Text"}}}}},
               {{"name", "ZoomImage"}, {"active", false}, {"components", {{{"type", "UiRect"}}, {{"type", "Image"}}}}},
               {{"name", "ZoomSlider"},
                {"components", {{{"type", "UiRect"}}, {{"type", "Slider"}, {"minValue", 6}, {"maxValue", 35}}}}}}}});
        // The caller's objects come first in the list, ahead of the ground, the player and the
        // HUD.
        t.load({{"objects", objects}}, "Rig");
        t.runFor(0.5f); // settles on the ground
    }
    ~PlayerRigFixture()
    {
        // The event holds a pointer to this fixture and outlives it; without this, a later failure
        // event would call into a destroyed object.
        sniper::EventManager::GameFailed.unsubscribe<&PlayerRigFixture::failed>(this);
    }
    // The subscription is tied to this object's address, so a copy would never be notified, yet
    // its destructor would still unsubscribe.
    PlayerRigFixture(const PlayerRigFixture&) = delete;
    PlayerRigFixture& operator=(const PlayerRigFixture&) = delete;

    sniper::FPSPlayer& player() { return *t.object("FPS Player").getComponent<sniper::FPSPlayer>(); }
    sniper::InputControl& input() { return *t.object("FPS Player").getComponent<sniper::InputControl>(); }
    eng::GameObject& mainCamera() { return t.object("FPS Player/Camera Root/Main Camera"); }
    eng::GameObject& holder() { return t.object("FPS Player/Camera Root/Main Camera/Weapons"); }
    sniper::CameraKick& kick() { return *mainCamera().getComponent<sniper::CameraKick>(); }
    sniper::GunRotation& gunRotation() { return *holder().getComponent<sniper::GunRotation>(); }
    sniper::PlayerWeapons& weapons() { return *holder().getComponent<sniper::PlayerWeapons>(); }
    // Takes the bare child name, such as "Rifle2", not the full path used in weaponOrder.
    sniper::WeaponBehavior& weapon(const std::string& name)
    {
        return *holder().child(name)->getComponent<sniper::WeaponBehavior>();
    }
    sniper::PlayerUIManager& hud() { return *t.object("HUD/Controller").getComponent<sniper::PlayerUIManager>(); }

    // Its initializer runs before the constructor's body, which needs the engine for its first
    // statement. It is destroyed after the destructor's body, so events raised while the scene is
    // torn down are no longer counted.
    testing_support::TestEngine t{std::string(SNIPER_SOURCE_DIR) + "/scenes", 1234, true};
    int failures = 0;

private:
    void failed() { ++failures; }
};

} // namespace rig_test
