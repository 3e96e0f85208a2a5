#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/TemplateLibrary.h"
#include "platform/engine/audio/AudioClip.h"

namespace sniper {

// The player's health as the first-person kit keeps it, with the game's own
// rule that the crosshair goes while a bullet-camera shot flies. The mission
// does not fail here: the HUD watches `hitPoints` and raises the failure.
//
// Pain and death are kept as plain state (a flash that fades, a jolt of the
// view, a screen fade and a tilt of the dead player's view) for the renderer
// and the camera to show.
class FPSPlayer : public eng::Component {
public:
    // Health; the player is dead below 1. It may go below 0.
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    bool godMode = false;
    bool regenerateHealth = false;
    float maxRegenHealth = 100.0f;
    float healthRegenDelay = 7.0f;
    float healthRegenRate = 25.0f;
    // Game time of the last damage taken.
    float timeLastDamaged = 0.0f;
    // Written by the kit's zoom, read by the camera and the HUD.
    bool zoomed = false;
    // The kit is restarting the player; the input record stops firing.
    bool restarting = false;
    bool removePrefabRoot = true;
    // The kit's bullet time: while allowed, a slowed time scale returns to 1.
    bool allowBulletTime = false;
    // Set by the kit's water volumes; picks the drowning death sound.
    bool underwater = false;

    eng::TemplateRef CrosshairGuiObj;
    // The copy made at start-up, named "Crosshair(Clone)" for the weapon to find.
    eng::ObjectRef CrosshairGuiObjInstance;

    eng::AudioClipRef painLittle;
    eng::AudioClipRef painBig;
    eng::AudioClipRef dieSound;
    eng::AudioClipRef dieSoundUnderwater;
    // How fast the red flash fades, in opacity per second.
    float painFadeSpeed = 1.5f;
    // How far away a "Usable" object the player looks at is used, in metres.
    float useReach = 2.5f;
    // Seconds from death to a black screen.
    float deathFadeTime = 2.0f;
    // How far the dead player's view rolls over, in degrees.
    float deathTiltAngle = 70.0f;

    void ApplyDamage(float damage);
    void HealPlayer(float healAmt);
    void Die();

    bool isDead() const { return hitPoints < 1.0f; }

    // The kit's own health read-out: whole points, red when low, yellow when getting low.
    struct HealthReadout {
        int points;
        eng::Color color;
    };
    HealthReadout healthReadout() const;

    // Opacity of the red pain flash, 0 to 1.
    float painFlash() const { return painFlash_; }
    // Degrees the view is knocked by the last hit, fading back to 0.
    eng::Vec3 painJolt() const { return painJolt_; }
    int painSoundsPlayed() const { return painSoundsPlayed_; }
    bool deathStarted() const { return deathStarted_; }
    // 0 at death to 1 at a black screen.
    float deathFade() const { return deathFade_; }
    // Roll of the dead player's view, in degrees.
    float deathTilt() const { return deathFade_ * deathTiltAngle; }

protected:
    void onStarted() override;
    void onFrame() override;

private:
    void createCrosshair();
    void hideCrosshairWhileCovered();
    void easeBulletTime();
    void regenerate();
    void feelPain(float damage);
    void fadePain(float dt);
    void playSound(const eng::AudioClipRef& clip);
    // Uses the "Usable" object the view rests on within reach, once as the
    // view comes onto it, or again at a press of "Use".
    void useWhatIsAimedAt();

    float painFlash_ = 0.0f;
    eng::Vec3 painJolt_{0.0f};
    double nextPainSoundAt_ = 0.0;
    int painSoundsPlayed_ = 0;
    bool deathStarted_ = false;
    float deathFade_ = 0.0f;
    eng::ObjectRef aimedUsable_;
    bool crosshairHiddenHere_ = false;
};

} // namespace sniper
