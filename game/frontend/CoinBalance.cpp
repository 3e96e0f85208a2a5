/*
 * Copies the stored coin balance into a text each frame, rebuilding the string when the number
 * differs from the one written last.
 */
#include "game/frontend/CoinBalance.h"

#include "game/state/Constants.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/storage/Settings.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

void CoinBalance::onStarted()
{
    if (!text) {
        reportFault("text is not set");
    }
    show();
}

void CoinBalance::onFrame() { show(); }

void CoinBalance::show()
{
    eng::Text* line = text.get();
    if (!line) {
        return;
    }
    // totalCoins is the key of the stored entry, not the amount.
    const std::int32_t balance = engine().settings().getInt(Constants::of(*this).totalCoins);
    // shown_ starts empty and so equals no number, which is why a first balance of 0 is still
    // written as "0 $".
    if (shown_ == balance) {
        return;
    }
    shown_ = balance;
    line->text = std::to_string(balance) + " $";
}

namespace {
const eng::Registration<CoinBalance> registration("CoinBalance", [](eng::TypeBuilder<CoinBalance>& t) {
    t.field("text", &CoinBalance::text);
});
} // namespace

} // namespace sniper
