/*
 * Flies a bullet to a point already found and delivers the hit there. BulletFire stores the point
 * and starts the flight; onFrame moves the bullet until it arrives, is skipped to the end, or a
 * trigger lands it early. These paths meet in land, which makes the sound and splash, deals the
 * hit and calls finishFlight to stop and later remove the bullet. `once` guards the hit, `fire`
 * the flight. If the shot object is gone on arrival, the flight ends without a hit.
 */
#include "game/weapons/BulletMover.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/mission/MissionRules.h"
#include "game/player/KitLookups.h"
#include "game/state/Constants.h"
#include "game/state/EventManager.h"
#include "game/state/PlayerSettings.h"
#include "game/targets/AnimalAiCollider.h"
#include "game/targets/AnimalDamage.h"
#include "game/targets/CharacterDamage.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/MeshRenderer.h"

namespace sniper {

namespace {
constexpr float kFinishDistance = 3.0f;
constexpr float kSlowStep = 0.3f;
constexpr float kFastStep = 0.7f;
constexpr float kSplashLife = 0.4f;
constexpr float kRemovalDelay = 2.0f;
constexpr float kKillDamage = 1000.0f;
constexpr float kAnimalHitDamage = 2.0f;
constexpr char kMainCamera[] = "Main Camera";
// Where the bullet's camera rig sits once the bullet has landed, in the bullet's own frame.
constexpr eng::Vec3 kLandedCameraOffset{0.0f, 0.5f, -4.0f};

bool isBody(const eng::GameObject& o) { return o.compareTag("Flesh") || o.compareTag("Head"); }
// A click of the captured mouse reaches the game as the fire button.
constexpr const char* kSkipButton = "Fire1";
bool scriptedDeaths(const eng::Engine& engine)
{
    return MissionRules::applies(Constants::of(engine).level, &MissionRules::scriptedTarget);
}
} // namespace

void BulletMover::BulletFire(eng::Vec3 detectedPoint) { BulletFire(detectedPoint, nullptr); }

void BulletMover::BulletFire(eng::Vec3 detectedPoint, eng::GameObject* shotObject)
{
    detectedPos = detectedPoint;
    fire = true;
    // The extra 20 decides where the step changes: a 100 unit shot gives 120, so it moves slowly
    // until fewer than 60 are left and fast after that. A shot under 20 units is fast all the way.
    d = glm::length(transform().position() - detectedPoint) + 20.0f;
    shotObject_ = shotObject;
    firedOnFrame_ = time().frameCount;
}

void BulletMover::BulletFireAtAnimal(eng::Vec3 detectedPoint, eng::GameObject& shotObject)
{
    BulletFire(detectedPoint, &shotObject);
    // Read by land to choose the animal's hit over the character's kill.
    carriesAnimalHit_ = true;
}

// Compares the animals, not the objects, so any tagged part of the same animal counts and another
// animal in the path does not.
bool BulletMover::isShotAnimal(const eng::GameObject& hit) const
{
    const eng::GameObject* shot = shotObject_.get();
    if (!carriesAnimalHit_ || !shot || !hit.compareTag("Animal")) {
        return false;
    }
    const auto* animal = hit.getComponentInParent<AnimalAiCollider>();
    return animal && animal == shot->getComponentInParent<AnimalAiCollider>();
}

void BulletMover::raiseTimeScale()
{
    // A paused game stays paused: only a running clock is set back to normal.
    if (time().timeScale > 0.0f) {
        engine().setTimeScale(1.0f);
    }
}

// The tap that fired the shot is not a tap to skip its flight.
bool BulletMover::skipAsked() const
{
    if (time().frameCount <= firedOnFrame_ || !PlayerSettings(engine().settings()).on(Setting::BulletCameraSkip)) {
        return false;
    }
    const eng::Input& in = engine().input();
    const auto& touches = in.touches();
    const bool fingerDown = std::any_of(touches.begin(), touches.end(),
                                        [](const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; });
    return fingerDown || in.pointerDown() || in.buttonDown(kSkipButton);
}

void BulletMover::onFrame()
{
    if (!fire) {
        return;
    }
    if (skipAsked()) {
        // Straight to the end of the flight, where the kill lands as it would have.
        transform().setPosition(detectedPos);
        raiseTimeScale();
        arrive();
        return;
    }
    distance = glm::length(transform().position() - detectedPos);
    // Over the last 3 units the clock is back to normal and the first child's animator, if there
    // is one, is told to finish; at 0.7 a step this repeats for a few frames.
    if (distance <= kFinishDistance) {
        raiseTimeScale();
        if (!gameObject().children().empty()) {
            if (auto* animator = gameObject().children().front()->getComponent<eng::Animator>()) {
                animator->setBool("Finish", true);
            }
        }
    }
    // A step per frame, not per second: the flight looks the same at any clock.
    const float step = distance >= d * 0.5f ? kSlowStep : kFastStep;
    // Snapping the last step avoids overshooting, and returning here keeps a distance of 0 out of
    // the division below.
    if (distance <= step) {
        transform().setPosition(detectedPos);
        arrive();
        return;
    }
    transform().setPosition(transform().position() + (detectedPos - transform().position()) / distance * step);
}

void BulletMover::arrive()
{
    if (!fire || once) {
        return;
    }
    if (eng::GameObject* shot = shotObject_.get()) {
        land(*shot, detectedPos);
        return;
    }
    // What was shot has gone meanwhile: the flight simply ends.
    finishFlight();
}

void BulletMover::onTriggerEntered(eng::Collider& other)
{
    raiseTimeScale();
    eng::GameObject& hit = other.gameObject();
    // A body part met on the way takes the hit even if it is not what was aimed at; an animal must
    // be the one that was shot.
    if ((isBody(hit) || isShotAnimal(hit)) && !once) {
        land(hit, other.closestPointOnBounds(transform().position()));
    } else if (hit.compareTag("Head")) {
        // Only reached after a hit was dealt, as a head passes the test above before that: it
        // raises the event without further damage.
        EventManager::HeadShotFire.raise();
    }
}

void BulletMover::land(eng::GameObject& target, const eng::Vec3& splashAt)
{
    // Comes first, as the bullet stays in the scene for 2 seconds after landing and can enter more
    // triggers in that time.
    once = true;
    if (EnemyDeathSound) {
        if (auto* source = getComponent<eng::AudioSource>()) {
            source->playOneShot(EnemyDeathSound);
        }
    }
    if (!bloodSplash.empty()) {
        if (eng::GameObject* splash = scene().instantiate(bloodSplash, splashAt, eng::Quat(1, 0, 0, 0))) {
            scene().destroy(*splash, kSplashLife);
        }
    }
    eng::Log::info(fmt::format("{}    name is    {}", target.name(), gameObject().name()));
    // Read before the hit is delivered, so it does not depend on what the hit does to the target.
    const bool head = target.compareTag("Head");
    if (carriesAnimalHit_) {
        deliverAnimalHit(target);
    } else {
        deliverKill(target, detectedPos, &transform());
    }
    finishFlight();
    if (head) {
        EventManager::HeadShotFire.raise();
    }
}

void BulletMover::deliverKill(eng::GameObject& target, const eng::Vec3& attackDir, eng::Transform* attacker)
{
    // On these missions the death is left to a method called by name, and no damage is dealt even
    // when no such component is found.
    if (scriptedDeaths(target.scene().engine())) {
        if (eng::Component* civilian = componentInParentNamed(target, "CiviliansController")) {
            civilian->callMethod("Death");
        }
        return;
    }
    auto* damage = target.getComponentInParent<CharacterDamage>();
    if (!damage) {
        return;
    }
    // The damage is told where the main camera stands, or the origin when there is none.
    eng::GameObject* camera = target.scene().find(kMainCamera);
    const eng::Vec3 from = camera ? camera->transform().position() : eng::Vec3(0.0f);
    damage->ApplyDamage(kKillDamage, attackDir, from, attacker, true);
}

void BulletMover::deliverAnimalHit(eng::GameObject& target)
{
    const auto* ai = target.getComponentInParent<AnimalAiCollider>();
    auto* animal = target.getComponentInParent<AnimalDamage>();
    // An animal already dead takes no further hit, and one lacking either component takes none.
    if (ai && !ai->animalDie && animal) {
        animal->AnimalDamaged(kAnimalHitDamage);
    }
}

// The camera rides just behind the bullet; once it has landed, that close it
// would fill the view with the target's side. It draws back along the line
// of flight, so the last sight is the target where the bullet struck.
void BulletMover::drawCameraBack()
{
    const auto& children = gameObject().children();
    if (children.empty()) {
        return;
    }
    children.front()->transform().setLocalPosition(kLandedCameraOffset);
}

// Relies on the order of the bullet's children: the camera rig first, the mesh second. Only the
// mesh and the laser are hidden, so the camera and the bullet's audio source live on until the
// delayed removal.
void BulletMover::finishFlight()
{
    fire = false;
    drawCameraBack();
    const auto& children = gameObject().children();
    if (children.size() > 1) {
        if (auto* mesh = children[1]->getComponentInChildren<eng::MeshRenderer>(true)) {
            mesh->setEnabled(false);
        }
    }
    if (eng::GameObject* laser = gameObject().child("Laser")) {
        laser->setActive(false);
    }
    scene().destroy(gameObject(), kRemovalDelay);
}

namespace {
const eng::Registration<BulletMover> registration("BulletMover", [](eng::TypeBuilder<BulletMover>& t) {
    t.field("fire", &BulletMover::fire)
        .field("detectedPos", &BulletMover::detectedPos)
        .field("distance", &BulletMover::distance)
        .field("d", &BulletMover::d)
        .field("EnemyDeathSound", &BulletMover::EnemyDeathSound)
        .field("bloodSplash", &BulletMover::bloodSplash)
.field("once", &BulletMover::once)
        .readsInput(eng::InputKind::Button, {kSkipButton});
});
} // namespace

} // namespace sniper
