#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/ControlBinding.h"

namespace sniper {

// Calls that scene data makes once when its screen opens, after the starts
// of the components before it on the same object (the level selection
// refreshes its locks this way, once its own start has set them).
class ScreenOpenCalls : public eng::Component {
public:
    std::vector<eng::ControlBinding> onOpen;

protected:
    void onStarted() override;
};

} // namespace sniper
