/*
 * Activates the one picture that belongs to the current mission when the component starts, and
 * reports a fault if there is none.
 */
#include "game/mission/ShowObjectiveImage.h"

#include <fmt/format.h>

#include "game/state/Constants.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"

namespace sniper {

void ShowObjectiveImage::onStarted()
{
    Constants& state = Constants::of(*this);
    // Widened before subtracting, so even the lowest 32-bit level cannot overflow. Level 3 gives
    // index 2; level 0 gives -1 and is refused below.
    const std::int64_t index = static_cast<std::int64_t>(state.level) - 1;
    if (index < 0 || index >= static_cast<std::int64_t>(levelObjectiveImages.size())) {
        reportFault(fmt::format("levelObjectiveImages has no picture for mission {} (it holds {})", state.level,
                                levelObjectiveImages.size()));
        return;
    }
    eng::GameObject* picture = levelObjectiveImages[static_cast<std::size_t>(index)].get();
    // An entry can exist and still refer to no object, so this is checked apart from the range.
    if (!picture) {
        reportFault(fmt::format("levelObjectiveImages entry {} is empty", index));
        return;
    }
    picture->setActive(true);
}

namespace {
const eng::Registration<ShowObjectiveImage> registration("ShowObjectiveImage",
                                                         [](eng::TypeBuilder<ShowObjectiveImage>& t) {
    t.field("levelObjectiveImages", &ShowObjectiveImage::levelObjectiveImages);
});
} // namespace

} // namespace sniper
