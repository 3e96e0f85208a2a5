#include "app/autoplay/DrivingBot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Scene.h"
#include "platform/vehicle_physics.h"

namespace app {

namespace {

constexpr float kDegrees = 57.29578f;
// Town speed, and round a corner, in metres a second.
constexpr float kCruise = 14.0f;
constexpr float kCornering = 4.5f;
// A gentle driver's braking, in metres a second per second.
constexpr float kEasyBraking = 2.5f;
// Harder than this, a light that turns is driven through rather than braked for.
constexpr float kHardestBraking = 6.0f;
constexpr float kWheelbase = 2.6f;
// Where the lights stand, from the middle of their junction, towards each corner.
constexpr float kPostCorner = 6.8f;
constexpr float kSamePlace = 3.0f;
// Nearer than this to a waypoint, it counts as passed.
constexpr float kPassed = 3.0f;
constexpr float kStopShort = 1.0f;

eng::Vec3 flat(const eng::Vec3& v) { return eng::Vec3(v.x, 0.0f, v.z); }

float yawOf(const eng::Vec3& v) { return std::atan2(v.x, v.z) * kDegrees; }

} // namespace

// The green marker: a pad with a beam of light above it, wherever it stands.
const eng::GameObject* DrivingBot::markerOnShow(eng::Engine& engine) const
{
    for (const auto& object : engine.scene().roots()) {
        if (object->activeSelf() && object->child("Pad") && object->child("Beam")) {
            return object.get();
        }
    }
    return nullptr;
}

void DrivingBot::act(eng::Engine& engine, float dt)
{
    (void)dt;
    auto* mission = engine.scene().findComponent<sniper::DrivingMission>();
    const auto* car = mission ? mission->getComponent<eng::VehicleController>() : nullptr;
    using Phase = sniper::DrivingMission::Phase;
    const bool driving = mission && (mission->phase() == Phase::ToPickUp || mission->phase() == Phase::ToDropOff);
    const eng::GameObject* marker = driving ? markerOnShow(engine) : nullptr;
    if (!car || !marker || engine.time().timeScale <= 0.0f) {
        pedals(car ? car->forwardSpeed() : 0.0f, 0.0f);
        hand_.hold("Horizontal", 0.0f);
        return;
    }
    if (!map_) {
        map_ = TownMap::of(engine.scene());
    }
    const eng::Vec3 at = flat(car->transform().position());
    const eng::Vec3 heading = glm::normalize(flat(car->transform().forward()) + eng::Vec3(1e-6f, 0, 0));
    if (marker->path() != marker_) {
        marker_ = marker->path();
        way_ = map_->route(at, heading, flat(marker->transform().position()));
        next_ = 0;
        start_ = at - heading;
    }
    advance(at);
    const float speed = car->forwardSpeed();
    steerTowards(at, heading, speed);
    pedals(speed, wantedSpeed(engine, at, speed));
}

void DrivingBot::advance(const eng::Vec3& at)
{
    while (next_ + 1 < way_.size()) {
        const eng::Vec3 target = way_[next_].point;
        const eng::Vec3 from = next_ == 0 ? start_ : way_[next_ - 1].point;
        const eng::Vec3 leg = target - from;
        const bool beyond = glm::dot(at - target, leg) > 0.0f;
        // A stop line is passed only by crossing it: a car waiting at a red light stays before it.
        const bool near = !way_[next_].stopLine && glm::length(target - at) <= kPassed;
        if (!near && !beyond) {
            return;
        }
        ++next_;
    }
}

// Pure pursuit: the wheel is turned to arc through a point a little way
// along the route.
void DrivingBot::steerTowards(const eng::Vec3& at, const eng::Vec3& heading, float speed)
{
    const float lookAhead = std::clamp(std::abs(speed) * 0.8f, 5.0f, 12.0f);
    eng::Vec3 from = at;
    eng::Vec3 aim = way_.empty() ? at : way_.back().point;
    float left = lookAhead;
    for (std::size_t i = next_; i < way_.size(); ++i) {
        const float length = glm::length(way_[i].point - from);
        if (length >= left) {
            aim = from + (way_[i].point - from) * (left / std::max(length, 1e-3f));
            break;
        }
        left -= length;
        from = way_[i].point;
    }
    const eng::Vec3 toward = aim - at;
    const float alpha = eng::deltaAngle(yawOf(heading), yawOf(toward)) / kDegrees;
    const float distance = std::max(glm::length(toward), 1.0f);
    const float wheel = std::atan(2.0f * kWheelbase * std::sin(alpha) / distance) * kDegrees;
    // The lock narrows with speed, as the car's own steering does.
    const float lock = eng::lerp(32.0f, 9.0f, eng::clamp01(std::abs(speed) / 25.0f));
    hand_.hold("Horizontal", std::clamp(wheel / lock, -1.0f, 1.0f));
}

float DrivingBot::wantedSpeed(eng::Engine& engine, const eng::Vec3& at, float speed) const
{
    float wanted = kCruise;
    float ahead = 0.0f;
    eng::Vec3 from = at;
    for (std::size_t i = next_; i < way_.size() && ahead < 60.0f; ++i) {
        ahead += glm::length(way_[i].point - from);
        from = way_[i].point;
        const TownMap::Waypoint& w = way_[i];
        if (i + 1 == way_.size()) {
            wanted = std::min(wanted, std::sqrt(2.0f * kEasyBraking * std::max(ahead - kStopShort * 0.5f, 0.0f)));
            if (ahead < kStopShort) {
                wanted = 0.0f;
            }
            continue;
        }
        if (w.stopLine) {
            const bool turning = glm::dot(glm::normalize(way_[i + 1].point - w.point), w.heading) < 0.9f;
            if (turning) {
                wanted = std::min(wanted, std::sqrt(kCornering * kCornering + 2.0f * kEasyBraking * ahead));
            }
            const bool canStop = speed * speed <= 2.0f * kHardestBraking * std::max(ahead - kStopShort, 0.0f);
            if (canStop && redAhead(engine, w)) {
                wanted = std::min(wanted, std::sqrt(2.0f * kEasyBraking * std::max(ahead - kStopShort, 0.0f)));
                if (ahead < kStopShort + 1.0f) {
                    wanted = 0.0f;
                }
            }
        }
    }
    return wanted;
}

// The light on the right before the junction, as the driver sees it.
bool DrivingBot::redAhead(eng::Engine& engine, const TownMap::Waypoint& line) const
{
    const eng::GameObject* junctions = engine.scene().find("Junctions");
    if (!junctions) {
        return false;
    }
    const eng::Vec3 right(line.heading.z, 0.0f, -line.heading.x);
    const eng::Vec3 postAt = line.junction + (right - line.heading) * kPostCorner;
    for (const auto& junction : junctions->children()) {
        for (const auto& post : junction->children()) {
            if (glm::length(flat(post->transform().position()) - postAt) > kSamePlace || post->children().size() < 3) {
                continue;
            }
            // Red, yellow, green: either of the first two says stop.
            return post->children()[0]->activeSelf() || post->children()[1]->activeSelf();
        }
    }
    return false;
}

void DrivingBot::pedals(float speed, float wanted)
{
    const bool hold = wanted < 0.3f && std::abs(speed) < 0.8f;
    hand_.key("space", hold);
    if (hold) {
        hand_.hold("Throttle", 0.0f);
        hand_.hold("Brake", 0.0f);
        return;
    }
    const float gap = wanted - speed;
    hand_.hold("Throttle", gap > 0.0f ? std::clamp(0.3f + gap * 0.4f, 0.0f, 1.0f) : 0.0f);
    hand_.hold("Brake", gap < -0.3f && speed > 0.5f ? std::clamp(-gap * 0.4f, 0.0f, 1.0f) : 0.0f);
}

} // namespace app
