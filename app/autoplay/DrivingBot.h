#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/BotHand.h"
#include "app/autoplay/TownMap.h"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace app {

// Drives a passenger mission as a player would: it reads the town's map,
// the green marker and its own car's place and speedometer, keeps to the
// right-hand lane along the streets, stops at a red or yellow light, and
// parks in the marker, through the pedals, the steering and the handbrake.
class DrivingBot {
public:
    explicit DrivingBot(BotHand& hand) : hand_(hand) {}

    void act(eng::Engine& engine, float frameSeconds);

private:
    const eng::GameObject* markerOnShow(eng::Engine& engine) const;
    float wantedSpeed(eng::Engine& engine, const eng::Vec3& at, float speed) const;
    bool redAhead(eng::Engine& engine, const TownMap::Waypoint& line) const;
    void steerTowards(const eng::Vec3& at, const eng::Vec3& heading, float speed);
    void pedals(float speed, float wanted);
    void advance(const eng::Vec3& at);

    BotHand& hand_;
    std::optional<TownMap> map_;
    std::string marker_;
    std::vector<TownMap::Waypoint> way_;
    std::size_t next_ = 0;
    // Where the route began, a step behind the car: the first leg's start.
    eng::Vec3 start_{0.0f};
};

} // namespace app
