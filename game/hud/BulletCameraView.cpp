/*
 * Compares the count of bullets in the scene with clear_ on each frame and acts only when the two
 * disagree. A second bullet fired during a flight therefore changes nothing, and restore waits
 * until the last one is gone.
 */
#include "game/hud/BulletCameraView.h"

#include "game/weapons/BulletMover.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void BulletCameraView::onFrame()
{
    const bool flying = BulletMover::inScene() > 0;
    if (flying && !clear_) {
        clear();
    } else if (!flying && clear_) {
        restore();
    }
}

void BulletCameraView::clear()
{
    clear_ = true;
    for (const eng::ObjectRef& ref : hideWhileFlying) {
        // Only objects that were active are noted, so restore does not show one that was already
        // hidden before the flight.
        if (eng::GameObject* o = ref.get(); o && o->activeSelf()) {
            o->setActive(false);
            hidden_.push_back(ref);
        }
    }
    for (const eng::ObjectRef& ref : closeWhileFlying) {
        if (eng::GameObject* o = ref.get()) {
            o->setActive(false);
        }
    }
}

void BulletCameraView::restore()
{
    clear_ = false;
    for (const eng::ObjectRef& ref : hidden_) {
        if (eng::GameObject* o = ref.get()) {
            o->setActive(true);
        }
    }
    // Emptied so that the next flight starts its own list.
    hidden_.clear();
}

namespace {
const eng::Registration<BulletCameraView> registration("BulletCameraView", [](eng::TypeBuilder<BulletCameraView>& t) {
    t.field("hideWhileFlying", &BulletCameraView::hideWhileFlying)
        .field("closeWhileFlying", &BulletCameraView::closeWhileFlying);
});
} // namespace

} // namespace sniper
