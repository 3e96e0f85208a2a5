#include "game/traffic/RotateCoin.h"

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/core/Time.h"
#include "platform/engine/scene/Transform.h"

namespace sniper {

// A fixed turn per frame, as the scenes were tuned for.
void RotateCoin::onFrame()
{
    eng::Transform& t = transform();
    t.setLocalRotation(t.localRotation() * eng::quatFromEuler({0.0f, 0.0f, rotationvalue * time().timeScale}));
}

namespace {
const eng::Registration<RotateCoin> registration("RotateCoin", [](eng::TypeBuilder<RotateCoin>& t) {
    t.field("rotationvalue", &RotateCoin::rotationvalue);
});
} // namespace

} // namespace sniper
