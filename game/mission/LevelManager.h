#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

// Opens a driving mission: shows the stored "cash", and for a stored
// "levelno" of 1 to 15 opens the briefing and picks two parking spots at
// random among the children of `parkingpos`.
class LevelManager : public eng::Component {
public:
    eng::ObjectRef objectiveDialogue;
    std::int32_t rand = 0;
    eng::ObjectRef parkingpos;
    eng::ComponentRef<eng::Text> cashtext;

    // Class-wide, as long as the app runs; rewritten by the next manager's start.
    static std::int32_t passenger;
    static eng::ObjectRef lastparking;
    static std::int32_t TotalsParking;

    // Picks `num` different spots, shows them and takes them out of
    // `parkingpos` (they keep their place in the world).
    void SetParking(std::int32_t num);
    // The spots picked by this manager, in the order they were drawn.
    const std::vector<eng::ObjectRef>& pickedSpots() const { return picked_; }

protected:
    void onStarted() override;

private:
    std::vector<eng::ObjectRef> picked_;
};

} // namespace sniper
