/*
 * Drives a civilian's animation and path, and turns his death or his phone call into a mission
 * result. onStarted sets him walking or idle and, for a caller, starts the waitForCall routine;
 * onFrame cancels that routine and freezes him once headShotDetect is set. Death plays the dying
 * animation and then raises the completed or failed events according to the level and
 * scriptedTarget.
 */
#include "game/targets/CiviliansController.h"

#include "game/mission/MissionRules.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/waypoint_kit.h"

namespace sniper {

namespace {
constexpr float kCallAfter = 15.0f;
constexpr float kCallLength = 5.0f;
constexpr const char* kHostageName = "WomanA";

bool hostageLevel(const eng::Component& c)
{
    return MissionRules::applies(Constants::of(c).level, &MissionRules::scriptedTarget);
}
} // namespace

void CiviliansController::onStarted()
{
    anim = getComponent<eng::Animator>();
    setBool("Walk", true);
    setBool("Idle", false);
    if (MissionRules::applies(Constants::of(*this).level, &MissionRules::civiliansIdle)) {
        setBool("Walk", false);
        setBool("Idle", true);
        // Standing idle means standing still.
        if (auto* path = getComponent<eng::PathFollower>()) {
            // The animation parameters alone would leave the path follower moving him along.
            path->setSpeed(0.0f);
        }
    }
    if (callEnemy) {
        // The name has to match the one onFrame passes to stopRoutine, or the call could not be
        // cancelled.
        startRoutine("waitForCall", waitForCall());
    }
}

void CiviliansController::setBool(const char* parameter, bool value)
{
    if (anim) {
        anim->setBool(parameter, value);
    }
}

eng::Routine CiviliansController::waitForCall()
{
    Constants& state = Constants::of(*this);
    if (state.headShotDetect) {
        co_return;
    }
    co_await eng::seconds(kCallAfter);
    setBool("Walk", false);
    setBool("Call", true);
    if (auto* path = getComponent<eng::PathFollower>()) {
        path->stop();
    }
    co_await eng::seconds(kCallLength);
    // Read again after both waits, 15 s and then 5 s, because the final shot may have begun in the
    // meantime.
    if (!state.headShotDetect) {
        EventManager::GameFailed.raise();
    }
}

void CiviliansController::onFrame()
{
    if (Constants::of(*this).headShotDetect && !once && callEnemy) {
        stopRoutine("waitForCall");
        // Makes the freeze happen a single time; otherwise each later frame would set the speed
        // back to 0 and undo what Death restores.
        once = true;
        if (anim) {
            anim->speed = 0.0f;
        }
    }
}

void CiviliansController::Death()
{
    if (auto* path = getComponent<eng::PathFollower>()) {
        path->stop();
    }
    if (callEnemy && anim) {
        // A caller may have been frozen at speed 0 by onFrame, and the dying animation would not
        // advance at that speed.
        anim->speed = 1.0f;
    }
    if (anim) {
        anim->setEnabled(true);
    }
    setBool("Dead", true);
    // A second bullet on the same body decides nothing more.
    if (dead_) {
        return;
    }
    // Set before the events, so a further call of Death repeats the animation settings above but
    // raises nothing.
    dead_ = true;
    // Only the scripted target of levels 5 and 10 completes the mission; the
    // hostage and every civilian fail it, in those levels as in any other.
    if (!hostageLevel(*this) || !scriptedTarget) {
        EventManager::GameFailed.raise();
        return;
    }
    releaseHostage();
    EventManager::GameCompleted.raise();
    if (Constants::of(*this).headShotCounter == 0) {
        EventManager::MissHeadShot.raise();
        EventManager::GameFailed.raise();
    }
}

void CiviliansController::releaseHostage()
{
    eng::GameObject* hostage = scene().find(kHostageName);
    // A level without an object of this name simply has nobody to release.
    if (!hostage) {
        return;
    }
    if (auto* hostageAnim = hostage->getComponent<eng::Animator>()) {
        // Enabled first, so that the animator is running when it is told to go idle.
        hostageAnim->setEnabled(true);
        hostageAnim->setBool("Idle", true);
    }
}

namespace {
const eng::Registration<CiviliansController> registration(
    "CiviliansController", [](eng::TypeBuilder<CiviliansController>& t) {
        t.field("callEnemy", &CiviliansController::callEnemy)
            .field("scriptedTarget", &CiviliansController::scriptedTarget)
            .method("Death", &CiviliansController::Death);
    });
} // namespace

} // namespace sniper
