/*
 * Casts two rays ahead every frame and logs what the signal at a stop line shows. Each ray has a
 * flag that makes it speak once per approach: the far ray clears its own when it hits nothing, the
 * near ray only when it hits nothing and the far flag is down too. The far ray must go first,
 * because the near ray reads its flag in the same frame. A stop line leads to its parent post,
 * whose children are the lamps.
 */
#include "game/traffic/checkSignalForPlayer.h"

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace sniper {

namespace {

// Positions among the post's children, so their order in the scene matters.
constexpr int kRedLamp = 0;
constexpr int kYellowLamp = 1;
constexpr char kStopLineTag[] = "sigstop";

bool isStopLine(const eng::RaycastHit& h) { return h.collider->gameObject().compareTag(kStopLineTag); }

} // namespace

void checkSignalForPlayer::onFrame()
{
    const auto* world = engine().subsystem<eng::PhysicsWorld>();
    if (!world) {
        if (!reportedNoPhysics_) {
            reportFault("the engine has no physics to look for signals with");
            // Reported once, not on each frame that finds no physics.
            reportedNoPhysics_ = true;
        }
        return;
    }
    farRay(*world);
    nearRay(*world);
}

// Stop lines are usually trigger volumes the traffic drives through, so the
// rays must see triggers.
std::optional<eng::RaycastHit> checkSignalForPlayer::look(const eng::PhysicsWorld& world, float length)
{
    auto found = world.raycast(transform().position(), transform().forward(), length, eng::kDefaultRaycastLayers,
                               eng::QueryTriggers::Collide);
    if (found) {
        // A miss keeps the earlier hit; when both rays hit, the near one's remains.
        hit = *found;
    }
    return found;
}

void checkSignalForPlayer::farRay(const eng::PhysicsWorld& world)
{
    const auto found = look(world, distance);
    if (!found) {
        eng::Log::debug("chalta reh");
        detectSignal = false;
        return;
    }
    // Hitting something else does not clear the flag, so a car passing in between does not cause a
    // second report.
    if (!isStopLine(*found) || detectSignal) {
        return;
    }
    // Set before the post is looked up, so this ray reports an unsuitable post once per approach,
    // not every frame.
    detectSignal = true;
    eng::Log::info("stop now");
    if (const eng::GameObject* post = postOf(*found->collider)) {
        if (lampLit(*post, kRedLamp)) {
            eng::Log::info("ruk jao");
        } else if (lampLit(*post, kYellowLamp)) {
            eng::Log::info("ready to go");
        } else {
            eng::Log::info("gooooooooo");
        }
    }
}

void checkSignalForPlayer::nearRay(const eng::PhysicsWorld& world)
{
    const auto found = look(world, distance1);
    if (!found) {
        // While the far ray still holds its signal, a gap in the near one does not rearm it.
        if (!detectSignal) {
            eng::Log::debug("chalta reh");
            detectSignal1 = false;
        }
        return;
    }
    if (!isStopLine(*found) || detectSignal1) {
        return;
    }
    detectSignal1 = true;
    if (const eng::GameObject* post = postOf(*found->collider)) {
        eng::Log::info(lampLit(*post, kRedLamp) ? "gameover" : "gameover not");
    }
}

const eng::GameObject* checkSignalForPlayer::postOf(const eng::Collider& stopLine) const
{
    const eng::GameObject* post = stopLine.gameObject().parent();
    // The count also keeps lampLit's index in range.
    if (!post || post->children().size() < 3) {
        reportFault(fmt::format("stop line '{}' is not on a signal post with red, yellow and green lamps",
                                stopLine.gameObject().path()));
        return nullptr;
    }
    return post;
}

bool checkSignalForPlayer::lampLit(const eng::GameObject& post, int lamp)
{
    return post.children()[static_cast<std::size_t>(lamp)]->activeSelf();
}

namespace {
const eng::Registration<checkSignalForPlayer> registration(
    "checkSignalForPlayer", [](eng::TypeBuilder<checkSignalForPlayer>& t) {
        t.field("distance", &checkSignalForPlayer::distance)
            .field("distance1", &checkSignalForPlayer::distance1)
            .field("detctSignal", &checkSignalForPlayer::detectSignal)
            .field("detctSignal1", &checkSignalForPlayer::detectSignal1);
    });
} // namespace

} // namespace sniper
