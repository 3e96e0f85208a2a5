/*
 * Runs one passenger trip as a state machine stepped once a frame, from choosing the spots to
 * handing the result to GameCompleteScript. The first frame calls setUp, which settles on a free
 * drive, a briefing or an immediate start; after that the phase decides whether the clock ticks,
 * parking is measured or the passenger walks. The clock, a crash and a result reported by others
 * can each move the phase to Done, so code that runs after them has to look at the phase again.
 * The mission number is read from the stored settings, which is how a reload of the same scene can
 * bring a different mission.
 */
#include "game/mission/DrivingMission.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "game/mission/GameCompleteScript.h"
#include "game/mission/LevelManager.h"
#include "game/mission/TextTyping.h"
#include "game/state/StoredKeys.h"
#include "game/traffic/CameraController.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

namespace {

// The floor for the time limit: with the default 150 seconds less 5 per mission, it is reached at
// mission 25.
constexpr float kShortestLimit = 30.0f;
// A passenger waits this far to the right of their spot's middle.
constexpr float kKerbSide = 3.0f;

// Rounds up, so 89.2 seconds reads 1:30 and 0.3 still reads 0:01; 0:00 appears only when no time
// is left. Negative time, which the last tick can produce, counts as zero.
std::string clock(float seconds)
{
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

} // namespace

void DrivingMission::onStarted()
{
    // A result dialogue froze the last scene; this one starts running.
    engine().setTimeScale(1.0f);
    vehicle_ = getComponent<eng::VehicleController>();
    // Not fatal: parkedAt answers false without a vehicle, while the clock still runs.
    if (!vehicle_) {
        reportFault("DrivingMission needs the VehicleController of its vehicle; nothing can park");
    }
    if (!results) {
        reportFault("DrivingMission's results is not set; the mission cannot end");
    }
    if (cameraController) {
        cameraController->SetDefaultCam(&gameObject());
    }
}

// Every component has started by the first frame, so the spots are picked.
void DrivingMission::setUp()
{
    const std::int32_t levelno = engine().settings().getInt(keys::kLevelNo);
    const std::vector<eng::ObjectRef> spots = levelManager ? levelManager->pickedSpots() : std::vector<eng::ObjectRef>{};
    // The size is tested first, so the two indexed reads never go past the end of a short or empty
    // list.
    if (spots.size() < 2 || !spots[0] || !spots[1]) {
        phase_ = Phase::FreeDrive; // no mission chosen: the town to drive about in
        setObjective("FREE DRIVE");
        if (timerText) {
            timerText->text = "-:--";
        }
        return;
    }
    pickUp_ = spots[0];
    dropOff_ = spots[1];
    dropOff_->setActive(false); // shown once the passenger is aboard
    // With the defaults, mission 1 gets 150 seconds and mission 15 gets 150 - 5 * 14 = 80.
    timeLeft_ = std::max(kShortestLimit, timeLimit - timeCutPerMission * (static_cast<float>(levelno) - 1.0f));
    if (timerText) {
        timerText->text = clock(timeLeft_); // the whole limit while the briefing tells it, not 0:00
    }
    if (briefingTyping) {
        briefingTyping->StartTyping(fmt::format("Mission {}: pick up the passenger at the green marker and take "
                                                "them to their stop within {}. Park gently, a hard crash ends the "
                                                "mission.",
                                                levelno, clock(timeLeft_)));
    }
    setObjective("PICK UP THE PASSENGER");
    // levelManager is set by now: without it the list of spots is empty and the free drive above
    // has already returned.
    const bool briefing = levelManager->objectiveDialogue && levelManager->objectiveDialogue->activeInHierarchy();
    phase_ = briefing ? Phase::Briefing : Phase::ToPickUp;
    if (briefing) {
        // Stops game time while the briefing is read; BeginDrive sets it going again.
        engine().setTimeScale(0.0f);
    }
}

const eng::GameObject* DrivingMission::nextMarker() const
{
    switch (phase_) {
    case Phase::Briefing:
    case Phase::ToPickUp:
    case Phase::Boarding: return pickUp_.get();
    case Phase::ToDropOff: return dropOff_.get();
    default: return nullptr;
    }
}

// The phase moves on only from Briefing, so a call at another time cannot restart a drive that is
// under way or over.
void DrivingMission::BeginDrive()
{
    if (levelManager && levelManager->objectiveDialogue) {
        levelManager->objectiveDialogue->setActive(false);
    }
    engine().setTimeScale(1.0f);
    if (phase_ == Phase::Briefing) {
        phase_ = Phase::ToPickUp;
    }
}

// Loads the same scene again. After a completed mission GameCompleteScript has already stored the
// next number, which setUp then reads; after a failure the number is unchanged and the same
// mission returns.
void DrivingMission::NextMission()
{
    engine().setTimeScale(1.0f);
    engine().loadScene(engine().activeSceneName());
}

void DrivingMission::Home()
{
    engine().setTimeScale(1.0f);
    engine().loadScene("MainMenu");
}

void DrivingMission::onFrame()
{
    // setUp leaves Waiting on both of its paths, so it runs once, and the switch below already
    // acts on the phase it chose.
    if (phase_ == Phase::Waiting) {
        setUp();
    }
    // A result may be raised by something other than this component; following its flag stops the
    // clock and the parking checks then too.
    if (results && results->done && phase_ != Phase::Done) {
        phase_ = Phase::Done;
    }
    const float dt = time().deltaTime;
    switch (phase_) {
    case Phase::ToPickUp:
        tickClock(dt);
        // tickClock may just have ended the drive, so the phase is checked again: parking on the
        // very frame the time runs out does not count.
        if (phase_ == Phase::ToPickUp && parkedAt(pickUp_, dt)) {
            startBoarding();
        }
        break;
    case Phase::Boarding:
        tickClock(dt);
        board(dt);
        break;
    case Phase::ToDropOff:
        tickClock(dt);
        if (phase_ == Phase::ToDropOff && parkedAt(dropOff_, dt)) {
            if (passengerFigure) {
                passengerFigure->transform().setPosition(besideSpot(*dropOff_));
                passengerFigure->setActive(true);
            }
            LevelManager::passenger = 0;
            // Set before the result is announced, so a later knock is no longer a crash, and the
            // drive ends even where results is not set.
            phase_ = Phase::Done;
            if (results) {
                results->LevelComplete();
            }
        }
        break;
    default:
        break;
    }
}

void DrivingMission::tickClock(float dt)
{
    timeLeft_ -= dt;
    if (timerText) {
        timerText->text = clock(timeLeft_);
    }
    if (timeLeft_ <= 0.0f) {
        // The reason is written before TimeUp brings up the dialogue that carries it.
        fail("The clock ran out. Take the shortest way along the streets.");
        if (results) {
            results->TimeUp();
        }
    }
}

// Counts unbroken time at rest in the spot and must be called once a frame. Leaving the radius or
// moving faster than parkSpeed, forwards or backwards, starts the count from zero; with
// parkSeconds at 1 and frames of 0.02 seconds it takes about 50 good frames in a row.
bool DrivingMission::parkedAt(const eng::ObjectRef& spot, float dt)
{
    if (!spot || !vehicle_) {
        return false;
    }
    eng::Vec3 apart = transform().position() - spot->transform().position();
    // Height is left out, so a marker above or below the car's origin does not add to the
    // distance.
    apart.y = 0.0f;
    const bool still = glm::length(apart) <= parkRadius && std::abs(vehicle_->forwardSpeed()) <= parkSpeed;
    parkedFor_ = still ? parkedFor_ + dt : 0.0f;
    return parkedFor_ >= parkSeconds;
}

// Uses the spot's own right axis, so the waiting place turns with the marker.
eng::Vec3 DrivingMission::besideSpot(const eng::GameObject& spot) const
{
    const eng::Transform& t = spot.transform();
    return t.position() + t.right() * kKerbSide;
}

void DrivingMission::startBoarding()
{
    phase_ = Phase::Boarding;
    // parkedFor_ serves both spots, so it is cleared here: time spent at the pick-up must not
    // count at the drop-off.
    parkedFor_ = boardedFor_ = 0.0f;
    setObjective("THE PASSENGER IS GETTING IN");
    // The figure is optional. Without it boarding still takes boardSeconds, only with no walk to
    // see.
    if (passengerFigure) {
        walkFrom_ = besideSpot(*pickUp_);
        passengerFigure->transform().setPosition(walkFrom_);
        passengerFigure->setActive(true);
        if (cameraController) {
            cameraController->CamPosForPassengers(passengerFigure.get());
        }
    }
}

// The passenger walks to the car's side and gets in.
void DrivingMission::board(float dt)
{
    boardedFor_ += dt;
    if (passengerFigure) {
        // The share of the walk done: 0.5 of 2 seconds gives 0.25. The small minimum prevents a
        // division by zero when boardSeconds is 0.
        const float f = std::clamp(boardedFor_ / std::max(boardSeconds, 1e-3f), 0.0f, 1.0f);
        // Worked out afresh each frame, so the figure still ends at the car's side if the car
        // rolls.
        const eng::Vec3 door = transform().position() + transform().right() * 1.2f;
        eng::Vec3 at = walkFrom_ + (door - walkFrom_) * f;
        // Keeps the figure at the height it started from, whatever the height of the car's origin.
        at.y = walkFrom_.y;
        passengerFigure->transform().setPosition(at);
    }
    if (boardedFor_ < boardSeconds) {
        return;
    }
    if (passengerFigure) {
        passengerFigure->setActive(false);
    }
    LevelManager::passenger = 1;
    if (cameraController) {
        cameraController->ResetCamPosition();
    }
    pickUp_->setActive(false);
    dropOff_->setActive(true);
    setObjective("DRIVE THE PASSENGER TO THE MARKER");
    phase_ = Phase::ToDropOff;
}

void DrivingMission::setObjective(const std::string& line)
{
    if (objectiveText) {
        objectiveText->text = line;
    }
}

void DrivingMission::onCollisionEntered(const eng::Collision& hit)
{
    // Knocks during the briefing, a free drive or after the end are ignored. A speed of exactly
    // crashSpeed is a crash.
    const bool driving = phase_ == Phase::ToPickUp || phase_ == Phase::Boarding || phase_ == Phase::ToDropOff;
    if (!driving || hit.relativeSpeed < crashSpeed) {
        return;
    }
    eng::Log::info(fmt::format("crash at {:.1f} m/s into '{}'", hit.relativeSpeed,
                               hit.gameObject ? hit.gameObject->path() : std::string("?")));
    fail("A hard crash ends the drive. Slow down before the corners.");
    if (results) {
        results->LevelFail();
    }
}

// Only ends the phase and writes the reason; the caller then picks the result, LevelFail or
// TimeUp.
void DrivingMission::fail(const char* why)
{
    phase_ = Phase::Done;
    if (failureText) {
        failureText->text = why;
    }
}

namespace {
const eng::Registration<DrivingMission> registration("DrivingMission", [](eng::TypeBuilder<DrivingMission>& t) {
    t.field("levelManager", &DrivingMission::levelManager)
        .field("results", &DrivingMission::results)
        .field("cameraController", &DrivingMission::cameraController)
        .field("passengerFigure", &DrivingMission::passengerFigure)
        .field("timerText", &DrivingMission::timerText)
        .field("objectiveText", &DrivingMission::objectiveText)
        .field("failureText", &DrivingMission::failureText)
        .field("briefingTyping", &DrivingMission::briefingTyping)
        .field("timeLimit", &DrivingMission::timeLimit)
        .field("timeCutPerMission", &DrivingMission::timeCutPerMission)
        .field("crashSpeed", &DrivingMission::crashSpeed)
        .field("parkRadius", &DrivingMission::parkRadius)
        .field("parkSpeed", &DrivingMission::parkSpeed)
        .field("parkSeconds", &DrivingMission::parkSeconds)
        .field("boardSeconds", &DrivingMission::boardSeconds)
        .method("BeginDrive", &DrivingMission::BeginDrive)
        .method("NextMission", &DrivingMission::NextMission)
        .method("Home", &DrivingMission::Home);
});
} // namespace

} // namespace sniper
