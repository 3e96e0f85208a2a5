#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ObjectRef.h"

namespace sniper {

// On the mini-map's camera: its picture fills `frame`, a widget of the
// driving screen, whatever the window's shape, so the map sits in its place
// in the layout instead of at a fixed share of the window.
class MiniMapViewport : public eng::Component {
public:
    eng::ObjectRef frame;

protected:
    void onStarted() override;
    void onAfterFrame() override;
};

} // namespace sniper
