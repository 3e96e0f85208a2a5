#pragma once

#include <random>
#include <string>

#include "app/autoplay/BotEyes.h"
#include "app/autoplay/BotHand.h"

namespace eng {
class Camera;
class Engine;
} // namespace eng

namespace app {

// Plays a sniper mission as a player at the screen would: it looks around
// until the camera shows a target, reacts, turns to it at a hand's speed,
// zooms, holds on the mark, and fires; it spares anyone unarmed and goes
// for the head while the mission still asks for head shots. Its knowledge
// of the world is its eyes' (BotEyes); its hand is the player's devices.
class SniperBot {
public:
    SniperBot(BotHand& hand, std::uint32_t seed);

    // One frame's thinking and hand work, before the frame runs.
    void act(eng::Engine& engine, eng::Vec2 pictureSize, float frameSeconds);

    const BotEyes& eyes() const { return eyes_; }

private:
    struct Aim {
        eng::Vec3 point{0.0f};
        float toleranceDegrees = 0.0f;
    };

    bool inControl(eng::Engine& engine) const;
    const Sighting* choose(const eng::Camera& camera, double now);
    void engage(eng::Engine& engine, const eng::Camera& camera, const Sighting& target, double now, float dt);
    Aim aimAt(const eng::Camera& camera, const Sighting& target, double now) const;
    void search(eng::Engine& engine, double now, float dt);
    void startSearch(double now);
    void turnTo(const eng::Camera& camera, const eng::Vec3& point, float dt);
    bool mayShootThrough(eng::Engine& engine, const eng::Camera& camera) const;
    void drawAimError();
    void noteShots(eng::Engine& engine);

    BotHand& hand_;
    BotEyes eyes_;
    std::mt19937 random_;

    std::string engaged_;
    double onMarkSince_ = -1.0;
    double zoomedSince_ = -1.0;
    double zoomAskedSince_ = -1.0;
    eng::Vec2 aimError_{0.0f};
    bool triggerHeld_ = false;
    int roundsSeen_ = -1;

    bool started_ = false;
    float startPitch_ = 0.0f;
    bool searching_ = false;
    float searchYaw_ = 0.0f;
    int searchStep_ = 0;
    int searchRound_ = 0;
    double dwellUntil_ = -1.0;
    double strafeUntil_ = -1.0;
};

} // namespace app
