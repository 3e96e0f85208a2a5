#pragma once

#include <cstdint>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/physics/Collision.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehicle_physics.h"

namespace sniper {

class CameraController;
class GameCompleteScript;
class LevelManager;
class TextTyping;

// On the player's vehicle: the driving mission. Of the two spots the level
// manager picked, the first is where a passenger waits and the second where
// they are going. Parking in a spot (stopped within `parkRadius` for
// `parkSeconds`) picks the passenger up (the camera shows them walking to
// the car) and then drops them off, which completes the mission. The clock
// runs from the briefing's OK; running out is a time-up, and hitting
// anything at `crashSpeed` or more fails the mission.
class DrivingMission : public eng::Component {
public:
    eng::ComponentRef<LevelManager> levelManager;
    eng::ComponentRef<GameCompleteScript> results;
    eng::ComponentRef<CameraController> cameraController;
    eng::ObjectRef passengerFigure;
    eng::ComponentRef<eng::Text> timerText;
    eng::ComponentRef<eng::Text> objectiveText;
    // The failure dialogue's line, which says what ended the drive: the one
    // dialogue serves a crash and a time-up alike.
    eng::ComponentRef<eng::Text> failureText;
    // Types the mission's line on the briefing, which holds the game at time scale 0.
    eng::ComponentRef<TextTyping> briefingTyping;
    // Seconds for mission 1; each later mission has `timeCutPerMission` fewer.
    float timeLimit = 150.0f;
    float timeCutPerMission = 5.0f;
    float crashSpeed = 12.0f;
    float parkRadius = 3.5f;
    float parkSpeed = 1.0f;
    float parkSeconds = 1.0f;
    float boardSeconds = 2.0f;

    enum class Phase { Waiting, Briefing, FreeDrive, ToPickUp, Boarding, ToDropOff, Done };
    Phase phase() const { return phase_; }
    float timeLeft() const { return timeLeft_; }
    // The marker to drive to now: the pick-up until the passenger is aboard,
    // then the drop-off; none in a free drive or once the drive is over.
    const eng::GameObject* nextMarker() const;

    // The briefing's OK: the clock starts.
    void BeginDrive();
    // The result dialogues' controls.
    void NextMission();
    void Home();

protected:
    void onStarted() override;
    void onFrame() override;
    void onCollisionEntered(const eng::Collision& hit) override;

private:
    void setUp();
    void tickClock(float dt);
    bool parkedAt(const eng::ObjectRef& spot, float dt);
    void startBoarding();
    void board(float dt);
    void setObjective(const std::string& line);
    void fail(const char* why);
    eng::Vec3 besideSpot(const eng::GameObject& spot) const;

    eng::ComponentRef<eng::VehicleController> vehicle_;
    eng::ObjectRef pickUp_;
    eng::ObjectRef dropOff_;
    Phase phase_ = Phase::Waiting;
    float timeLeft_ = 0.0f;
    float parkedFor_ = 0.0f;
    float boardedFor_ = 0.0f;
    eng::Vec3 walkFrom_{0.0f};
};

} // namespace sniper
