#include "app/autoplay/SniperBot.h"

#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/player/FPSPlayer.h"
#include "game/state/Constants.h"
#include "game/targets/CiviliansController.h"
#include "game/weapons/BulletMover.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace app {

namespace {

constexpr float kDegrees = 57.29578f;
// The scope comes up this long after the zoom is pressed.
constexpr float kScopeSeconds = 0.2f;
// A zoom asked for that has not come this long after is asked for again.
constexpr float kZoomRetrySeconds = 0.4f;
// How far past the mark the view may waver while the hand settles, in marks.
constexpr float kWaver = 3.0f;
// Held off by someone in the way this long, the aim is taken again.
constexpr float kReaimSeconds = 0.3f;
// Close enough to the mark to look through the scope.
constexpr float kZoomWithinDegrees = 8.0f;
// Nearer than this, an animal is coming for the player: it goes first.
constexpr float kCloseMetres = 12.0f;
// How long each look of the search lasts.
constexpr float kDwellSeconds = 0.3f;
constexpr float kReachedDegrees = 0.5f;
// The headings of a search, from where it began: a turn around at a glance,
// then closer looks through the scope, then a few steps aside and again.
constexpr std::array<float, 8> kGlance{0, 45, -45, 90, -90, 135, -135, 180};
constexpr std::array<float, 7> kScoped{0, 20, -20, 40, -40, 60, -60};
constexpr float kStrafeSeconds = 1.0f;
// Heads and bodies, as wide as the parts a shot must find.
constexpr float kHeadRadius = 0.12f;
constexpr float kBodyRadius = 0.25f;
constexpr float kFinestDegrees = 0.03f;

eng::Camera* mainCamera(eng::Engine& engine)
{
    eng::GameObject* object = engine.scene().find("Main Camera");
    return object ? object->getComponent<eng::Camera>() : nullptr;
}

sniper::WeaponBehavior* gunInHand(eng::Engine& engine)
{
    const auto* weapons = engine.scene().findComponent<sniper::PlayerWeapons>();
    return weapons ? weapons->current() : nullptr;
}

float degreesBetween(const eng::Vec3& a, const eng::Vec3& b)
{
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * kDegrees;
}

bool armed(const eng::GameObject& root)
{
    for (const auto& child : root.children()) {
        if (child->activeSelf() && (child->name() == "Gun" || armed(*child))) {
            return true;
        }
    }
    return false;
}

} // namespace

SniperBot::SniperBot(BotHand& hand, std::uint32_t seed) : hand_(hand), random_(seed) {}

bool SniperBot::inControl(eng::Engine& engine) const
{
    const auto* player = engine.scene().findComponent<sniper::FPSPlayer>();
    const auto* look = engine.scene().findComponent<eng::SmoothMouseLook>();
    // While the decisive bullet flies, its camera has the picture.
    return player && !player->isDead() && look && look->enabled() && engine.time().timeScale > 0.0f &&
           !sniper::Constants::of(engine).headShotDetect && !engine.scene().findComponent<sniper::BulletMover>();
}

void SniperBot::act(eng::Engine& engine, eng::Vec2 pictureSize, float dt)
{
    if (!engine.hasScene() || !inControl(engine)) {
        hand_.letGo();
        triggerHeld_ = false;
        return;
    }
    eng::Camera* camera = mainCamera(engine);
    if (!camera) {
        return;
    }
    const double now = engine.time().unscaledTime;
    if (!started_) {
        started_ = true;
        startPitch_ = engine.scene().findComponent<eng::SmoothMouseLook>()->pitch();
    }
    noteShots(engine);
    eyes_.look(engine, *camera, pictureSize, now);
    if (const Sighting* target = choose(*camera, now)) {
        searching_ = false;
        hand_.key("a", false);
        hand_.key("d", false);
        engage(engine, *camera, *target, now, dt);
    } else {
        search(engine, now, dt);
    }
}

const Sighting* SniperBot::choose(const eng::Camera& camera, double now)
{
    if (const Sighting* kept = eyes_.find(engaged_); kept && kept->target) {
        return kept;
    }
    const Sighting* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const eng::Vec3 eye = camera.transform().position();
    for (const Sighting& s : eyes_.known()) {
        if (!s.target) {
            continue;
        }
        const eng::Vec3 toward = s.expected(false, now) - eye;
        const float close = s.animal && glm::length(toward) < kCloseMetres ? 360.0f : 0.0f;
        const float score = degreesBetween(camera.transform().forward(), toward) - close;
        if (score < bestScore) {
            bestScore = score;
            best = &s;
        }
    }
    if (best) {
        engaged_ = best->path;
        onMarkSince_ = -1.0;
        drawAimError();
    }
    return best;
}

SniperBot::Aim SniperBot::aimAt(const eng::Camera& camera, const Sighting& target, double now) const
{
    const sniper::Constants& state = sniper::Constants::of(camera);
    const bool head = state.headShotCounter < state.requiredHeadShots;
    const eng::Vec3 point = target.expected(head, now);
    const float distance = std::max(glm::length(point - camera.transform().position()), 0.1f);
    const float radius = head ? kHeadRadius : kBodyRadius;
    return {point, std::max(kFinestDegrees, 0.5f * std::atan(radius / distance) * kDegrees)};
}

void SniperBot::engage(eng::Engine& engine, const eng::Camera& camera, const Sighting& target, double now, float dt)
{
    if (now < target.firstSeen + hand_.profile().reactionSeconds) {
        hand_.holdStill();
        return;
    }
    const Aim aim = aimAt(camera, target, now);
    turnTo(camera, aim.point, dt);
    // Where the hand means the shot to go: the mark, off by the hand's error.
    const auto* look = engine.scene().findComponent<eng::SmoothMouseLook>();
    const eng::Transform* parent = look->transform().parent();
    const eng::Quat meant = (parent ? parent->rotation() : eng::Quat(1, 0, 0, 0)) *
                            eng::quatFromEuler(eng::Vec3(hand_.aimedPitch(), hand_.aimedYaw(), 0.0f));
    const float wide = degreesBetween(camera.transform().forward(), aim.point - camera.transform().position());
    const float off = degreesBetween(camera.transform().forward(), meant * eng::kForward);
    const bool handThere = degreesBetween(meant * eng::kForward, aim.point - camera.transform().position()) <=
                           aim.toleranceDegrees + glm::length(aimError_);

    sniper::WeaponBehavior* gun = gunInHand(engine);
    const bool scoped = gun && gun->zoomIsAllowed;
    const auto* player = engine.scene().findComponent<sniper::FPSPlayer>();
    const bool wantZoom = scoped && wide < kZoomWithinDegrees;
    zoomAskedSince_ = !wantZoom ? -1.0 : zoomAskedSince_ < 0.0 ? now : zoomAskedSince_;
    // A reload or a gun change drops the zoom under a held button: the
    // player lets go and presses again.
    const bool dropped = wantZoom && player && !player->zoomed && now - zoomAskedSince_ > kZoomRetrySeconds;
    if (dropped) {
        zoomAskedSince_ = -1.0;
    }
    hand_.mouseButton("right", wantZoom && !dropped);
    if (player && player->zoomed) {
        zoomedSince_ = zoomedSince_ < 0.0 ? now : zoomedSince_;
    } else {
        zoomedSince_ = -1.0;
    }
    // Held on the mark: it begins within the mark and lasts while the view
    // wavers no more than a hand steadying on a walking man does.
    if (handThere && off <= aim.toleranceDegrees) {
        onMarkSince_ = onMarkSince_ < 0.0 ? now : onMarkSince_;
    } else if (!triggerHeld_ && (!handThere || off > kWaver * aim.toleranceDegrees)) {
        onMarkSince_ = -1.0;
    }
    const bool steady = handThere && off <= aim.toleranceDegrees;
    const bool scopeUp = !scoped || (zoomedSince_ >= 0.0 && now - zoomedSince_ >= kScopeSeconds);
    const bool settled = onMarkSince_ >= 0.0 && now - onMarkSince_ >= hand_.profile().settleSeconds;
    const bool clear = mayShootThrough(engine, camera);
    triggerHeld_ = gun && scopeUp && settled && steady && clear;
    hand_.mouseButton("left", triggerHeld_);
    // Someone to be spared is under the cross-hair: the player aims afresh.
    if (scopeUp && settled && !clear && now - onMarkSince_ >= hand_.profile().settleSeconds + kReaimSeconds) {
        onMarkSince_ = -1.0;
        drawAimError();
    }
}

void SniperBot::turnTo(const eng::Camera& camera, const eng::Vec3& point, float dt)
{
    const eng::Vec3 toward = point - camera.transform().position();
    if (glm::length(toward) < 1e-3f) {
        hand_.holdStill();
        return;
    }
    eng::Vec3 local = glm::normalize(toward);
    if (const eng::Transform* cameraRoot = camera.transform().parent()) {
        if (const eng::Transform* body = cameraRoot->parent()) {
            local = glm::inverse(body->rotation()) * local;
        }
    }
    const float yaw = std::atan2(local.x, local.z) * kDegrees + aimError_.x;
    const float pitch = -std::asin(std::clamp(local.y, -1.0f, 1.0f)) * kDegrees + aimError_.y;
    hand_.turnToward(yaw, pitch, dt);
}

// A player holds fire while someone who is to be spared is under the cross-hair.
bool SniperBot::mayShootThrough(eng::Engine& engine, const eng::Camera& camera) const
{
    const auto* world = engine.subsystem<eng::PhysicsWorld>();
    if (!world) {
        return false;
    }
    const auto hit = world->raycast(camera.transform().position(), camera.transform().forward(), 1000.0f);
    if (!hit || !hit->collider) {
        return true;
    }
    const eng::GameObject& object = hit->collider->gameObject();
    const auto* person = object.getComponentInParent<sniper::CiviliansController>();
    return !person || armed(person->gameObject());
}

void SniperBot::drawAimError()
{
    const float most = hand_.profile().aimErrorDegrees;
    if (most <= 0.0f) {
        aimError_ = eng::Vec2(0.0f);
        return;
    }
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float r = most * std::sqrt(unit(random_));
    const float a = 6.2831853f * unit(random_);
    aimError_ = eng::Vec2(r * std::cos(a), r * std::sin(a));
}

// A round gone from the clip is a shot away: the finger comes off the
// trigger and the next aim is a fresh one.
void SniperBot::noteShots(eng::Engine& engine)
{
    const sniper::WeaponBehavior* gun = gunInHand(engine);
    const int rounds = gun ? gun->bulletsLeft : -1;
    if (roundsSeen_ >= 0 && rounds >= 0 && rounds < roundsSeen_) {
        triggerHeld_ = false;
        hand_.mouseButton("left", false);
        onMarkSince_ = -1.0;
        drawAimError();
    }
    roundsSeen_ = rounds;
}

void SniperBot::startSearch(double now)
{
    searching_ = true;
    searchYaw_ = hand_.aimedYaw();
    searchStep_ = 0;
    searchRound_ = 0;
    dwellUntil_ = -1.0;
    strafeUntil_ = -1.0;
    (void)now;
}

void SniperBot::search(eng::Engine& engine, double now, float dt)
{
    hand_.mouseButton("left", false);
    triggerHeld_ = false;
    engaged_.clear();
    if (!searching_) {
        hand_.holdStill();
        startSearch(now);
    }
    const bool scopedRound = searchRound_ % 2 == 1;
    const sniper::WeaponBehavior* gun = gunInHand(engine);
    hand_.mouseButton("right", scopedRound && gun && gun->zoomIsAllowed);
    // Every second round begins with a few steps aside, to see past cover.
    if (strafeUntil_ > now) {
        hand_.holdStill();
        return;
    }
    hand_.key("a", false);
    hand_.key("d", false);
    const std::size_t count = scopedRound ? kScoped.size() : kGlance.size();
    const float offset = scopedRound ? kScoped[static_cast<std::size_t>(searchStep_)]
                                     : kGlance[static_cast<std::size_t>(searchStep_)];
    const float yaw = searchYaw_ + offset;
    hand_.turnToward(yaw, startPitch_, dt);
    const bool reached = std::abs(eng::deltaAngle(hand_.aimedYaw(), yaw)) < kReachedDegrees &&
                         std::abs(hand_.aimedPitch() - startPitch_) < kReachedDegrees;
    if (!reached) {
        return;
    }
    if (dwellUntil_ < 0.0) {
        dwellUntil_ = now + kDwellSeconds;
    }
    if (now < dwellUntil_) {
        return;
    }
    dwellUntil_ = -1.0;
    if (static_cast<std::size_t>(++searchStep_) < count) {
        return;
    }
    searchStep_ = 0;
    ++searchRound_;
    if (searchRound_ % 2 == 0) {
        const bool left = (searchRound_ / 2) % 2 == 1;
        hand_.key(left ? "a" : "d", true);
        strafeUntil_ = now + kStrafeSeconds * static_cast<float>(searchRound_ / 2);
    }
}

} // namespace app
