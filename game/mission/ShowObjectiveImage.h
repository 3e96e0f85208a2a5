#pragma once

#include <vector>

#include "platform/engine.h"

namespace sniper {

// Shows the objective picture of the mission being played.
class ShowObjectiveImage : public eng::Component {
public:
    // Entry level - 1 is the picture of that mission.
    std::vector<eng::GameObject*> levelObjectiveImages;

protected:
    void onStarted() override;
};

} // namespace sniper
