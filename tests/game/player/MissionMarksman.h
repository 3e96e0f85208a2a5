#pragma once

#include <cmath>
#include <string>

#include "game/player/FPSPlayer.h"
#include "game/weapons/PlayerWeapons.h"
#include "game/weapons/WeaponBehavior.h"
#include "platform/engine.h"
#include "platform/fps_kit.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// Plays the mission scene as a player with a mouse would: the mouse turns
// the view onto a point, and the HUD's buttons fire and zoom.
class MissionMarksman {
public:
    explicit MissionMarksman(TestEngine& t) : t_(t) {}

    eng::GameObject& camera() { return t_.object("FPS Player/Camera Root/Main Camera"); }
    eng::SmoothMouseLook& look() { return *t_.object("FPS Player/Camera Root").getComponent<eng::SmoothMouseLook>(); }
    sniper::PlayerWeapons& weapons() { return *camera().child("Weapons")->getComponent<sniper::PlayerWeapons>(); }
    sniper::WeaponBehavior& gun() { return *weapons().current(); }
    eng::Button& button(const std::string& name)
    {
        return *t_.object("PlayerCanvas/" + name).getComponent<eng::Button>();
    }

    // One frame of mouse movement towards `point`; the look follows at once.
    void aimAt(const eng::Vec3& point)
    {
        look().smoothing = 1.0f;
        const eng::Vec3 to = glm::normalize(point - camera().transform().position());
        const eng::Vec3 now = camera().transform().forward();
        const float yawError = eng::deltaAngle(yawOf(now), yawOf(to));
        const float pitchError = pitchOf(to) - pitchOf(now);
        const float perUnit = look().sensitivity * look().sensitivityScale();
        t_.engine().input().setAxis("Mouse X", yawError / perUnit);
        t_.engine().input().setAxis("Mouse Y", pitchError / perUnit);
        t_.frames(1);
        t_.engine().input().setAxis("Mouse X", 0.0f);
        t_.engine().input().setAxis("Mouse Y", 0.0f);
    }

    // Aims for a while, so the view and the gun settle on `point`.
    void holdAim(const eng::Vec3& point, int frames = 20)
    {
        for (int i = 0; i < frames; ++i) {
            aimAt(point);
        }
    }

    void pressFire()
    {
        button("FireButton").press();
        t_.frames(1);
        button("FireButton").release();
    }

private:
    static float yawOf(const eng::Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }
    // Up is positive here.
    static float pitchOf(const eng::Vec3& d) { return glm::degrees(std::asin(std::clamp(d.y, -1.0f, 1.0f))); }

    TestEngine& t_;
};

} // namespace testing_support
