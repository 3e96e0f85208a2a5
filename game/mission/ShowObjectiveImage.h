#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// Shows the objective picture of the mission being played.
class ShowObjectiveImage : public eng::Component {
public:
    // Entry level - 1 is the picture of that mission.
    std::vector<eng::ObjectRef> levelObjectiveImages;

protected:
    void onStarted() override;
};

} // namespace sniper
