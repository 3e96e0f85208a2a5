#include "game/player/PlayerPainView.h"

#include "game/player/FPSPlayer.h"

namespace sniper {

void PlayerPainView::onFrame()
{
    if (!player) {
        return;
    }
    if (painFlash) {
        painFlash->color.a = player->painFlash() * maxFlashAlpha;
    }
    if (deathFade) {
        deathFade->color.a = player->deathFade();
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
