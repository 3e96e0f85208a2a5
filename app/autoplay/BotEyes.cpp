/*
 * Keeps the bot's memory of people and animals, filled from the scene but filtered by what the
 * camera could show. look() goes through the scene's characters, shows() tests size, picture edges
 * and line of sight, and saw() adds or updates a sighting by its object path. At the end of each
 * look the dead, the vanished and the long unseen are dropped. Between looks a sighting can be
 * carried forward along its last velocity.
 */
#include "app/autoplay/BotEyes.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "app/autoplay/FairPlay.h"
#include "game/targets/AnimalDamage.h"
#include "game/targets/CharacterDamage.h"
#include "game/targets/CiviliansController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"

namespace app {

namespace {

// A head is a little taller than the point it turns about.
constexpr float kHeadTop = 0.2f;
// Without a part of its own, a body is seen at about a person's middle.
constexpr float kMiddle = 0.9f;

// Depth first: a child's whole subtree is searched before its next sibling. Inactive children are
// skipped with all they hold, so a hidden part is not found; the root itself is not tested.
const eng::GameObject* descendant(const eng::GameObject& root, const std::string& name)
{
    for (const auto& child : root.children()) {
        if (!child->activeSelf()) {
            continue;
        }
        if (child->name() == name) {
            return child.get();
        }
        if (const eng::GameObject* found = descendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Walks up the parents, so a collider on a limb counts as part of its owner, and an object is
// within itself.
bool within(const eng::GameObject& part, const eng::GameObject& whole)
{
    for (const eng::GameObject* o = &part; o; o = o->parent()) {
        if (o == &whole) {
            return true;
        }
    }
    return false;
}

eng::Vec3 headOf(const eng::GameObject& thing)
{
    const eng::GameObject* head = descendant(thing, "Head");
    return head ? head->transform().position() : thing.transform().position() + eng::Vec3(0, 1.7f, 0);
}

eng::Vec3 bodyOf(const eng::GameObject& thing)
{
    const eng::GameObject* body = descendant(thing, "Body");
    return body ? body->transform().position() : thing.transform().position() + eng::Vec3(0, kMiddle, 0);
}

// Nothing stands between the camera and the point but the thing itself.
bool inLineOfSight(const eng::Engine& engine, const eng::Vec3& eye, const eng::Vec3& point,
                   const eng::GameObject& thing)
{
    const auto* world = const_cast<eng::Engine&>(engine).subsystem<eng::PhysicsWorld>();
    const eng::Vec3 toward = point - eye;
    const float distance = glm::length(toward);
    // Without a physics world nothing is in sight, unless the point is at the eye itself; that
    // case must leave here, since the direction below divides by the distance.
    if (!world || distance < 1e-3f) {
        return distance < 1e-3f;
    }
    const auto hit = world->raycast(eye, toward / distance, distance + 0.05f);
    // Clear when the ray hits nothing, hits the thing itself, or hits something within 5 cm of the
    // point. For a point 20 m away, a foreign hit at 19.97 m passes and one at 19.5 m blocks.
    return !hit || (hit->collider && within(hit->collider->gameObject(), thing)) || hit->distance > distance - 0.05f;
}

} // namespace

// Straight-line motion, with the body's velocity used for the head as well. A body last seen at x
// = 4 moving at 2 a second is expected at x = 5 half a second later.
eng::Vec3 Sighting::expected(bool headPart, double now) const
{
    const float since = static_cast<float>(now - lastSeen);
    return (headPart ? head : body) + velocity * since;
}

bool BotEyes::shows(const eng::Scene& scene, const eng::Camera& camera, eng::Vec2 size, const eng::GameObject& thing)
{
    const eng::Engine& engine = scene.engine();
    const eng::Vec3 eye = camera.transform().position();
    const eng::Vec3 head = headOf(thing);
    const eng::Vec3 feet = camera.worldToScreenPoint(thing.transform().position(), size);
    const eng::Vec3 top = camera.worldToScreenPoint(head + eng::Vec3(0, kHeadTop, 0), size);
    // Both ends must lie beyond the near plane before their distance on screen is used as the
    // thing's height.
    if (feet.z <= camera.nearClipPlane || top.z <= camera.nearClipPlane ||
        !FairPlay::largeEnough(glm::length(eng::Vec2(feet) - eng::Vec2(top)))) {
        return false;
    }
    // One visible point is enough: a man behind a low wall is seen by his head alone.
    for (const eng::Vec3& point : {head, bodyOf(thing)}) {
        if (FairPlay::insidePicture(camera.worldToScreenPoint(point, size), size, camera.nearClipPlane) &&
            inLineOfSight(engine, eye, point, thing)) {
            return true;
        }
    }
    return false;
}

// May add and remove sightings, so pointers from find() and references into known() must not be
// kept across a call.
void BotEyes::look(eng::Engine& engine, const eng::Camera& camera, eng::Vec2 size, double now)
{
    // Cleared first, since saw() sets the flag again only for what this look shows.
    for (Sighting& s : known_) {
        s.inSightNow = false;
    }
    eng::Scene& scene = engine.scene();
    const auto consider = [&](const eng::GameObject& thing, bool alive, bool target, bool animal) {
        if (alive && shows(scene, camera, size, thing)) {
            saw(thing, target, animal, now);
        }
    };
    for (const auto* man : scene.findComponents<sniper::CharacterDamage>()) {
        consider(man->gameObject(), man->hitPoints > 0.0f, true, false);
    }
    for (const auto* animal : scene.findComponents<sniper::AnimalDamage>()) {
        consider(animal->gameObject(), !animal->dead(), true, true);
    }
    for (const auto* person : scene.findComponents<sniper::CiviliansController>()) {
        // A gun in the hand is what tells the hostage taker from the people around.
        const bool armed = descendant(person->gameObject(), "Gun") != nullptr;
        consider(person->gameObject(), !person->dead(), armed, false);
    }
    // What fell is seen falling; what went out of mind is gone.
    std::erase_if(known_, [&](const Sighting& s) {
        const eng::GameObject* thing = scene.findPath(s.path);
        if (!thing || !FairPlay::remembered(s.lastSeen, now)) {
            return true;
        }
        if (const auto* man = thing->getComponent<sniper::CharacterDamage>()) {
            return man->hitPoints <= 0.0f;
        }
        if (const auto* animal = thing->getComponent<sniper::AnimalDamage>()) {
            return animal->dead();
        }
        const auto* person = thing->getComponent<sniper::CiviliansController>();
        return person && person->dead();
    });
}

// The path is the identity: a thing that is renamed or moved to another parent counts as a new
// sighting.
void BotEyes::saw(const eng::GameObject& thing, bool target, bool animal, double now)
{
    const std::string path = thing.path();
    auto known = std::find_if(known_.begin(), known_.end(), [&](const Sighting& s) { return s.path == path; });
    const eng::Vec3 head = headOf(thing);
    const eng::Vec3 body = bodyOf(thing);
    if (known == known_.end()) {
        known_.push_back({path, target, animal, head, body, eng::Vec3(0.0f), now, now, true});
        return;
    }
    const float since = static_cast<float>(now - known->lastSeen);
    // Two sights at the same clock time keep the old velocity and avoid a division by zero. After
    // a gap the result is the average motion over the whole gap.
    if (since > 0.0f) {
        known->velocity = (body - known->body) / since;
    }
    known->head = head;
    known->body = body;
    known->lastSeen = now;
    known->inSightNow = true;
}

const Sighting* BotEyes::find(const std::string& path) const
{
    const auto it = std::find_if(known_.begin(), known_.end(), [&](const Sighting& s) { return s.path == path; });
    return it == known_.end() ? nullptr : &*it;
}

} // namespace app
