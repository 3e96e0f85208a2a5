/*
 * Turns the street route from the car to the mission's next marker into evenly spaced points and
 * moves this object's children onto them. Each frame first decides whether the present layout
 * still holds, lays a new one if not, then picks up coins near the car. The route is kept between
 * frames, so that the check for straying measures against the same way the coins were laid on.
 * Distances ignore height throughout.
 */
#include "game/traffic/CoinTrail.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "game/mission/DrivingMission.h"
#include "game/traffic/StreetMap.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

float level(const eng::Vec3& v) { return std::hypot(v.x, v.z); }

// The nearest point on the segment is found by projecting onto it and clamping to its ends; a
// segment of no length counts as its start point, which avoids dividing by zero.
float awayFromSegment(const eng::Vec3& p, const eng::Vec3& a, const eng::Vec3& b)
{
    const eng::Vec3 ab{b.x - a.x, 0.0f, b.z - a.z};
    const eng::Vec3 ap{p.x - a.x, 0.0f, p.z - a.z};
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(ap, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return level(ap - ab * t);
}

} // namespace

std::vector<eng::Vec3> CoinTrail::along(const std::vector<eng::Vec3>& way, float lead, float spacing,
                                        float shortOf)
{
    std::vector<eng::Vec3> out;
    float total = 0.0f;
    for (std::size_t i = 1; i < way.size(); ++i) {
        total += level(way[i] - way[i - 1]);
    }
    // With a 30 m straight way, a lead of 12, spacing of 10 and shortOf of 6, the last allowed
    // distance is 24, so points land at 12 and 22.
    const float last = total - shortOf;
    float travelled = 0.0f;
    float next = lead;
    // A spacing of zero or less gives no points, since the inner loop would otherwise never
    // advance.
    for (std::size_t i = 1; i < way.size() && next <= last && spacing > 0.0f; ++i) {
        const float length = level(way[i] - way[i - 1]);
        while (next <= last && next <= travelled + length) {
            const float f = length > 0.0f ? (next - travelled) / length : 0.0f;
            out.push_back(way[i - 1] + (way[i] - way[i - 1]) * f);
            next += spacing;
        }
        travelled += length;
    }
    return out;
}

void CoinTrail::onStarted()
{
    if (!mission) {
        reportFault("CoinTrail has no mission; the coins stay hidden");
    }
}

void CoinTrail::onFrame()
{
    const eng::GameObject* marker = mission ? mission->nextMarker() : nullptr;
    // The laid_ flag forces a first layout even with no marker, when laidFor_ already matches null
    // and the coins would otherwise stay as the scene left them.
    if (!laid_ || marker != laidFor_ || (marker && awayFromWay(mission->transform().position()) > strayDistance)) {
        lay(marker);
    }
    collect();
}

void CoinTrail::lay(const eng::GameObject* marker)
{
    laid_ = true;
    laidFor_ = marker;
    way_.clear();
    std::vector<eng::Vec3> spots;
    if (marker) {
        way_ = StreetMap(roads).route(mission->transform().position(), marker->transform().position());
        spots = along(way_, lead, spacing, shortOfMarker);
    }
    const auto& coins = gameObject().children();
    for (std::size_t i = 0; i < coins.size(); ++i) {
        eng::GameObject& coin = *coins[i];
        // Coins are reused, not created: children beyond the last spot are hidden, and spots
        // beyond the last child get no coin.
        const bool used = i < spots.size();
        if (used) {
            // The coin keeps its own height; only its ground position comes from the way.
            const float height = coin.transform().position().y;
            coin.transform().setPosition({spots[i].x, height, spots[i].z});
        }
        coin.setActive(used);
    }
}

void CoinTrail::collect()
{
    if (!mission) {
        return;
    }
    const eng::Vec3 car = mission->transform().position();
    for (const auto& coin : gameObject().children()) {
        if (coin->activeSelf() && level(coin->transform().position() - car) <= pickRadius) {
            coin->setActive(false);
            // The sound comes from the trail's own object, not from the coin that was just
            // switched off.
            auto* source = getComponent<eng::AudioSource>();
            if (source && chime) {
                source->playOneShot(chime);
            }
        }
    }
}

float CoinTrail::awayFromWay(const eng::Vec3& at) const
{
    if (way_.size() < 2) {
        // An empty way counts as no distance, so a marker without a route doesn't cause a new
        // search every frame.
        return way_.empty() ? 0.0f : level(at - way_.front());
    }
    float nearest = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < way_.size(); ++i) {
        nearest = std::min(nearest, awayFromSegment(at, way_[i - 1], way_[i]));
    }
    return nearest;
}

namespace {
const eng::Registration<CoinTrail> registration("CoinTrail", [](eng::TypeBuilder<CoinTrail>& t) {
    t.field("mission", &CoinTrail::mission)
        .field("roads", &CoinTrail::roads)
        .field("chime", &CoinTrail::chime)
        .field("spacing", &CoinTrail::spacing)
        .field("lead", &CoinTrail::lead)
        .field("shortOfMarker", &CoinTrail::shortOfMarker)
        .field("pickRadius", &CoinTrail::pickRadius)
        .field("strayDistance", &CoinTrail::strayDistance);
});
} // namespace

} // namespace sniper
