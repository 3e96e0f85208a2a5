#include "game/weapons/BoltCycle.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/weapons/WeaponBehavior.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void BoltCycle::onStarted()
{
    home_ = transform().localPosition();
    weapon_ = gameObject().getComponentInParent<WeaponBehavior>();
}

// After the frame's work, so the part shows the shot of this very frame.
void BoltCycle::onAfterFrame()
{
    const WeaponBehavior* weapon = weapon_.get();
    if (!weapon) {
        return; // a model on show, as in the shop
    }
    // As a real action does, an empty gun (and one being reloaded) stays open.
    const bool heldOpen = weapon->reloading() || weapon->bulletsLeft <= 0;
    const float share = heldOpen ? 1.0f : shareAt(weapon->readiness());
    transform().setLocalPosition(home_ + travel * share);
}

float BoltCycle::shareAt(float readiness) const
{
    const float r = std::clamp(readiness, 0.0f, 1.0f);
    if (r >= 1.0f) {
        return 0.0f;
    }
    const float closeFrom = std::max(backBy, forwardFrom);
    if (r < backBy) {
        // Eased out: the part leaves home at once after the shot.
        const float u = 1.0f - r / backBy;
        return 1.0f - u * u;
    }
    if (r < closeFrom) {
        return 1.0f;
    }
    // Eased in: slow off the back, fastest as it closes.
    const float u = (r - closeFrom) / (1.0f - closeFrom);
    return 1.0f - u * u;
}

namespace {
void checkShare(const char* name, float share)
{
    if (!(share >= 0.0f && share <= 1.0f)) {
        throw eng::FieldError(fmt::format("{} must be a readiness from 0 to 1, found {}", name, share));
    }
}

const eng::Registration<BoltCycle> registration("BoltCycle", [](eng::TypeBuilder<BoltCycle>& t) {
    t.field("travel", &BoltCycle::travel)
        .field("backBy", &BoltCycle::backBy, [](float share) { checkShare("backBy", share); })
        .field("forwardFrom", &BoltCycle::forwardFrom, [](float share) { checkShare("forwardFrom", share); });
});
} // namespace

} // namespace sniper
