/*
 * Rolls its object a fixed 10 degrees per frame whatever the frame time, so 36 frames make one
 * full turn.
 */
#include "game/weapons/RotatBullet.h"

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

void RotatBullet::onFrame() { transform().rotate(eng::Vec3(0.0f, 0.0f, 10.0f), eng::Space::Self); }

namespace {
const eng::Registration<RotatBullet> registration("RotatBullet", [](eng::TypeBuilder<RotatBullet>&) {});
} // namespace

} // namespace sniper
