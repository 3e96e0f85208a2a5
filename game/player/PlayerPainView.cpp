/*
 * Copies two values of the player into the opacity of two HUD images each frame, leaving their
 * other colour channels alone.
 */
#include "game/player/PlayerPainView.h"

#include "game/player/FPSPlayer.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void PlayerPainView::onFrame()
{
    const FPSPlayer* p = player.get();
    // Without a player both images keep the opacity last written.
    if (!p) {
        return;
    }
    if (eng::Image* flash = painFlash.get()) {
        // With the default maximum, a painFlash() of 0.5 gives an opacity of 0.5 * 0.6 = 0.3.
        flash->color.a = p->painFlash() * maxFlashAlpha;
    }
    if (eng::Image* fade = deathFade.get()) {
        fade->color.a = p->deathFade();
    }
}

namespace {
const eng::Registration<PlayerPainView> registration("PlayerPainView", [](eng::TypeBuilder<PlayerPainView>& t) {
    t.field("player", &PlayerPainView::player)
        .field("painFlash", &PlayerPainView::painFlash)
        .field("deathFade", &PlayerPainView::deathFade)
        .field("maxFlashAlpha", &PlayerPainView::maxFlashAlpha);
});
} // namespace

} // namespace sniper
