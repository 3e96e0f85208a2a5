#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// The full-screen map: `zoom` swaps the main camera and the interface for
// the map camera and its cancel control and pauses the game; `Cancel` swaps
// back and resumes.
class MapManager : public eng::Component {
public:
    eng::ObjectRef mapCamera;
    eng::ObjectRef MainCamera;
    eng::ObjectRef MiniMapCanvas;
    eng::ObjectRef CancelBtn;
    eng::ObjectRef mainCanvas;

    void zoom();
    void Cancel();

private:
    void show(const eng::ObjectRef& object, bool active, const char* field) const;
};

} // namespace sniper
