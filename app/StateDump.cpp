#include "app/StateDump.h"

#include <cmath>
#include <utility>

#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "game/mission/DrivingMission.h"
#include "game/mission/GameUIManager.h"
#include "game/mission/TimeManager.h"
#include "game/state/Constants.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "game/targets/AnimalDamage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"
#include "platform/fps_kit/SmoothMouseLook.h"
#include "platform/vehicle_physics/VehicleController.h"

namespace app {

namespace {

nlohmann::json vec3(const eng::Vec3& v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json constants(const sniper::Constants& state)
{
    return {
        {"headShotDetect", state.headShotDetect},
        {"fired", state.fired},
        {"timeUp", state.timeUp},
        {"once", state.once},
        {"GameCompleted", state.GameCompleted},
        {"GameFailed", state.GameFailed},
        {"level", state.level},
        {"killCounter", state.killCounter},
        {"headShotCounter", state.headShotCounter},
        {"requiredHeadShots", state.requiredHeadShots},
        {"totalEnemies", state.totalEnemies},
        {"LastLevelUnLock", state.LastLevelUnLock},
        {"totalCoins", state.totalCoins},
        {"constSelectedGunType", std::string(sniper::gunTypeName(state.constSelectedGunType))},
        {"regenerateEnemy", state.regenerateEnemy},
        {"constSelectedGunNumber", state.constSelectedGunNumber},
    };
}

// The gun in hand: its object's name, the rounds in it and the reserve; null when none.
nlohmann::json gun(eng::Scene& scene)
{
    const auto* weapons = scene.findComponent<sniper::PlayerWeapons>();
    const sniper::WeaponBehavior* inHand = weapons ? weapons->current() : nullptr;
    if (!inHand) {
        return nullptr;
    }
    return {{"name", inHand->gameObject().name()},
            {"slot", weapons->currentWeapon},
            {"bulletsLeft", inHand->bulletsLeft},
            {"ammo", inHand->ammo}};
}

// Null outside a mission.
nlohmann::json player(eng::Scene& scene)
{
    const auto* fps = scene.findComponent<sniper::FPSPlayer>();
    if (!fps) {
        return nullptr;
    }
    nlohmann::json out = {
        {"position", vec3(fps->transform().position())},
        {"hitPoints", fps->hitPoints},
        {"dead", fps->isDead()},
        {"zoomed", fps->zoomed},
        {"gun", gun(scene)},
    };
    if (const auto* look = scene.findComponent<eng::SmoothMouseLook>()) {
        out["yaw"] = look->yaw();
        out["pitch"] = look->pitch();
    }
    return out;
}

const char* drivingStage(sniper::DrivingMission::Phase phase)
{
    using Phase = sniper::DrivingMission::Phase;
    switch (phase) {
    case Phase::Waiting:
    case Phase::Briefing:
    case Phase::ToPickUp:
    case Phase::Boarding: return "toPickUp";
    case Phase::ToDropOff: return "toDropOff";
    case Phase::Done: return "done";
    case Phase::FreeDrive: return "freeDrive";
    }
    return "done";
}

// Null outside the driving scene, where the dump leaves it out. The heading is in degrees from +z towards +x.
nlohmann::json vehicle(eng::Scene& scene)
{
    const auto* drive = scene.findComponent<sniper::DrivingMission>();
    const auto* car = drive ? drive->getComponent<eng::VehicleController>() : nullptr;
    if (!car) {
        return nullptr;
    }
    const eng::Vec3 forward = car->transform().forward();
    const float speed = car->forwardSpeed();
    const eng::GameObject* marker = drive->nextMarker();
    return {
        {"position", vec3(car->transform().position())},
        {"heading", std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846},
        {"speedKmh", std::abs(speed) * 3.6f},
        {"reversing", car->reversing()},
        {"timeLeft", drive->timeLeft()},
        {"stage", drivingStage(drive->phase())},
        {"nextMarker", marker ? nlohmann::json{{"position", vec3(marker->transform().position())}} : nullptr},
    };
}

bool onShow(const eng::ObjectRef& screen) { return screen && screen->activeInHierarchy(); }

// What the result screen on show says. Before one opens, the flags tell
// what is coming: a time-up fails the mission too, and a failure's screen
// comes before a completion's (missions 5 and 10 raise both for a kill
// without a head shot).
const char* result(eng::Engine& engine)
{
    const eng::Scene* scene = engine.hasScene() ? &engine.scene() : nullptr;
    if (const auto* screens = scene ? scene->findComponent<sniper::GameUIManager>() : nullptr) {
        if (onShow(screens->timeUpDialogue)) {
            return "timeUp";
        }
        if (onShow(screens->GameFailedDialogue)) {
            return "failed";
        }
        if (onShow(screens->GameCompletedDialogue)) {
            return "completed";
        }
    }
    const sniper::Constants& state = sniper::Constants::of(engine);
    return state.timeUp          ? "timeUp"
           : state.GameFailed    ? "failed"
           : state.GameCompleted ? "completed"
                                 : "none";
}

// The result, and in a mission the seconds left on its clock.
nlohmann::json mission(eng::Engine& engine)
{
    eng::Scene* scene = engine.hasScene() ? &engine.scene() : nullptr;
    nlohmann::json out = {{"result", result(engine)}};
    if (const auto* clock = scene ? scene->findComponent<sniper::TimeManager>() : nullptr) {
        out["timeLeft"] = clock->timer;
    }
    return out;
}

// health is JSON rather than a number because a civilian has none and passes null.
nlohmann::json target(const eng::Component& c, const char* kind, nlohmann::json health, bool alive)
{
    return {{"path", c.gameObject().path()},
            {"kind", kind},
            {"position", vec3(c.transform().position())},
            {"health", std::move(health)},
            {"alive", alive}};
}

void humans(eng::Scene& scene, nlohmann::json& list)
{
    // Life decides here: 0.5 is still alive, exactly 0 is not.
    for (const auto* human : scene.findComponents<sniper::CharacterDamage>()) {
        list.push_back(target(*human, "human", human->hitPoints, human->hitPoints > 0.0f));
    }
}

// A civilian has no life to count down: one shot is the end of him.
void civilians(eng::Scene& scene, nlohmann::json& list)
{
    for (const auto* civilian : scene.findComponents<sniper::CiviliansController>()) {
        list.push_back(target(*civilian, "civilian", nullptr, !civilian->dead()));
    }
}

void animals(eng::Scene& scene, nlohmann::json& list)
{
    // alive comes from dead() and is not worked out from animalLife, unlike for humans.
    for (const auto* animal : scene.findComponents<sniper::AnimalDamage>()) {
        list.push_back({
            {"path", animal->gameObject().path()},
            {"kind", "animal"},
            {"position", vec3(animal->transform().position())},
            {"health", animal->animalLife},
            {"alive", !animal->dead()},
        });
    }
}

nlohmann::json targets(eng::Scene& scene)
{
    // Begins as an array so that no targets gives [] and not null.
    nlohmann::json list = nlohmann::json::array();
    // This order fixes the numbers of `aim target N`: humans come first, then animals, then
    // civilians.
    humans(scene, list);
    animals(scene, list);
    civilians(scene, list);
    return list;
}

// Looks at the object's own widgets, not its children's, so a panel that merely holds buttons is
// not a control.
bool isControl(const eng::GameObject& object)
{
    for (const auto* w : object.getComponents<eng::Widget>()) {
        if (w->handlesPointer()) {
            return true;
        }
    }
    return false;
}

// A screen or dialogue: an active panel right under an active canvas that
// covers the whole of it, holds active laid-out parts of its own and is not
// itself a control (a backdrop or a flash has no parts, a hidden notice none
// on show; a bar covers only an edge).
nlohmann::json screens(eng::Scene& scene)
{
    nlohmann::json names = nlohmann::json::array();
    for (const auto* canvas : scene.findComponents<eng::Canvas>()) {
        for (const auto& child : canvas->gameObject().children()) {
            const auto* rect = child->getComponent<eng::UiRect>();
            // rect is tested before its stretch is read, as a child need not have a UiRect.
            if (!child->activeSelf() || isControl(*child) || !rect || !rect->stretch) {
                continue;
            }
            // One active part with a UiRect is enough; the break keeps a panel from being listed
            // once per part.
            for (const auto& part : child->children()) {
                if (part->activeSelf() && part->getComponent<eng::UiRect>()) {
                    names.push_back(child->name());
                    break;
                }
            }
        }
    }
    return names;
}

// Only what a tap can reach now: a control under a screen or off the window
// is not listed. Its rect lets a tool outside the game tap its centre.
nlohmann::json controls(eng::Engine& engine)
{
    nlohmann::json list = nlohmann::json::array();
    auto* ui = engine.subsystem<eng::UiSystem>();
    if (!ui) {
        return list;
    }
    for (const auto* control : ui->reachableControls(engine.scene())) {
        const eng::Rect r = control->screenRect();
        list.push_back({{"name", control->gameObject().name()},
                        {"path", control->gameObject().path()},
                        {"rect", nlohmann::json::array({r.x, r.y, r.width, r.height})}});
    }
    return list;
}

nlohmann::json coins(const eng::Engine& engine)
{
    const auto& settings = engine.settings();
    const std::string& key = sniper::Constants::of(engine).totalCoins;
    return settings.hasKey(key) ? settings.getInt(key) : 0;
}

} // namespace

nlohmann::json dumpState(eng::Engine& engine)
{
    nlohmann::json settings = nlohmann::json::object();
    for (const auto& [key, value] : engine.settings().all()) {
        settings[key] = value;
    }
    nlohmann::json state = {
        {"constants", constants(sniper::Constants::of(engine))},
        {"timeScale", engine.time().timeScale},
        {"activeScene", engine.activeSceneName()},
        {"settings", settings},
        {"mission", mission(engine)},
        {"coins", coins(engine)},
    };
    if (engine.hasScene()) {
        eng::Scene& scene = engine.scene();
        state["player"] = player(scene);
        if (nlohmann::json drive = vehicle(scene); !drive.is_null()) {
            state["vehicle"] = std::move(drive);
        }
        state["targets"] = targets(scene);
        state["screens"] = screens(scene);
        state["controls"] = controls(engine);
    }
    return state;
}

namespace {

// The first object of this name in the subtree, the root included: a rig may keep its head deep.
const eng::GameObject* findNamed(const eng::GameObject& root, const std::string& name)
{
    if (root.name() == name) {
        return &root;
    }
    // Depth first: a match deep under the first child comes before the second child itself.
    for (const auto& child : root.children()) {
        if (const eng::GameObject* found = findNamed(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// index counts from 0 over the living only, so once a target dies those after it move up by one.
const eng::GameObject* livingTarget(eng::Engine& engine, std::size_t index, bool head)
{
    if (!engine.hasScene()) {
        return nullptr;
    }
    std::size_t n = 0;
    for (const auto& entry : targets(engine.scene())) {
        // n grows only for living entries, because || skips n++ for a dead one. With alive flags
        // no, yes, yes and index 1, the second entry moves n from 0 to 1 and the third is chosen.
        if (!entry["alive"].get<bool>() || n++ != index) {
            continue;
        }
        const eng::GameObject* body = engine.scene().findPath(entry["path"].get<std::string>());
        if (!body) {
            return nullptr;
        }
        const eng::GameObject* part = findNamed(*body, head ? "Head" : "Body");
        // A target without a part of that name still counts as found, and its own object is given
        // instead.
        return part ? part : body;
    }
    return nullptr;
}

} // namespace app
