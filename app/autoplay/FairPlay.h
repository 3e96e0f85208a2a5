#pragma once

#include <optional>
#include <string>

#include "platform/engine/core/Math.h"

namespace app {

// How quick and steady a bot's hand is: what separates a practised player
// from a new one, and nothing else does.
struct HandProfile {
    std::string name;
    // From the first sight of a target to the first turn towards it.
    float reactionSeconds = 0.25f;
    // The fastest the view ever turns, in degrees a second.
    float turnDegreesPerSecond = 180.0f;
    // Held on the mark through the scope before the trigger is pulled.
    float settleSeconds = 0.2f;
    // How far off the mark a shot may land: up to this many degrees, drawn afresh for each aim.
    float aimErrorDegrees = 0.0f;
};

// Everything that keeps a bot to what a player at the screen could do, in
// one place: what it may know of the world, and how fast its hand moves.
// The bots read the world only through these rules.
struct FairPlay {
    // How long a target that went out of sight stays in mind, in seconds.
    static constexpr float kMemorySeconds = 1.5f;
    // The fewest pixels tall a thing must be on the picture to be made out.
    static constexpr float kSmallestPixels = 6.0f;
    // The player's reading of a screen before pressing its control, in seconds.
    static constexpr float kReadingSeconds = 1.0f;

    static HandProfile expert();
    static HandProfile novice();
    // "expert" or "novice"; nothing for another name.
    static std::optional<HandProfile> profileNamed(const std::string& name);

    // Whether a point given in pixels from the top left of the picture (z:
    // its distance in front of the camera) lies inside a picture of this size.
    static bool insidePicture(const eng::Vec3& screenPoint, const eng::Vec2& pictureSize, float nearClip);
    // Whether a thing this many pixels tall can be made out.
    static bool largeEnough(float pixelsTall) { return pixelsTall >= kSmallestPixels; }
    // Whether a target last seen at `lastSeen` is still in mind at `now`.
    static bool remembered(double lastSeen, double now) { return now - lastSeen <= kMemorySeconds; }
    // The part of a wanted turn (degrees: x yaw, y pitch) that a hand of
    // this speed makes in `seconds`; the whole turn when it is short enough.
    static eng::Vec2 cappedTurn(const eng::Vec2& wanted, float degreesPerSecond, float seconds);
};

} // namespace app
