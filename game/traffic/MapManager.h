#pragma once

#include "platform/engine.h"

namespace sniper {

// The full-screen map: `zoom` swaps the main camera and the interface for
// the map camera and its cancel control and pauses the game; `Cancle` swaps
// back and resumes.
class MapManager : public eng::Component {
public:
    eng::GameObject* mapCamera = nullptr;
    eng::GameObject* MainCamera = nullptr;
    eng::GameObject* MiniMapCanvas = nullptr;
    eng::GameObject* CancelBtn = nullptr;
    eng::GameObject* mainCanvas = nullptr;

    void zoom();
    void Cancle();

private:
    void show(eng::GameObject* object, bool active, const char* field) const;
};

} // namespace sniper
