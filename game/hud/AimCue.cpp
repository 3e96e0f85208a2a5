/*
 * Draws the aim state straight onto the objects it is handed and keeps nothing between calls. A
 * null crosshair or scope is skipped, and so is a scope child that is not found. Readiness counts
 * as full from 1.0 upwards.
 */
#include "game/hud/AimCue.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiRect.h"

namespace sniper {

namespace {
constexpr char kDot[] = "OnTargetDot";
constexpr char kReadiness[] = "Readiness";
// The readiness bar's full width, in reference pixels.
constexpr float kBarWidth = 160.0f;
} // namespace

void AimCue::show(eng::Image* crosshair, eng::GameObject* scope, bool onTarget, float readiness)
{
    const bool ready = readiness >= 1.0f;
    if (crosshair) {
        showOnCrosshair(*crosshair, onTarget, ready);
    }
    if (scope) {
        showInScope(*scope, onTarget, readiness);
    }
}

void AimCue::showOnCrosshair(eng::Image& crosshair, bool onTarget, bool ready)
{
    eng::Color colour = onTarget ? eng::Color::red() : eng::Color::white();
    colour.a = ready ? 1.0f : kNotReadyAlpha;
    crosshair.color = colour;
}

void AimCue::showInScope(eng::GameObject& scope, bool onTarget, float readiness)
{
    const bool ready = readiness >= 1.0f;
    if (eng::GameObject* dot = scope.child(kDot)) {
        dot->setActive(onTarget);
        if (auto* image = dot->getComponent<eng::Image>()) {
            // Only the alpha changes, so the dot keeps the colour it was given in the scene.
            image->color.a = ready ? 1.0f : kNotReadyAlpha;
        }
    }
    if (eng::GameObject* bar = scope.child(kReadiness)) {
        bar->setActive(!ready);
        if (auto* rect = bar->getComponent<eng::UiRect>()) {
            // A readiness of 0.25 makes the bar 40 pixels wide; from 1.0 on it is hidden, so its
            // width no longer shows.
            rect->size.x = kBarWidth * readiness;
        }
    }
}

} // namespace sniper
