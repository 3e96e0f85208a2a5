#include "game/player/FPSPlayer.h"

namespace sniper {

namespace {
const eng::Registration<FPSPlayer> registration("FPSPlayer", [](eng::TypeBuilder<FPSPlayer>& t) {
    t.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("zoomed", &FPSPlayer::zoomed)
        .field("restarting", &FPSPlayer::restarting);
});
} // namespace

} // namespace sniper
