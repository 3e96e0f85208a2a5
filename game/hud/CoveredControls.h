#pragma once

#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/ObjectRef.h"

namespace eng {
class Widget;
}

namespace sniper {

// The mission's controls hide while one of `screens` covers them (the
// briefing, pause, settings, the results): the player sees none that a tap
// cannot reach, and one held when a screen opens lets go. Only the
// controls' widgets are switched off, never their objects, so what shows
// and hides a control itself (the zoom slider with the zoom) keeps its say.
class CoveredControls : public eng::Component {
public:
    std::vector<eng::ObjectRef> screens;
    std::vector<eng::ObjectRef> controls;

    bool covered() const { return covered_; }

protected:
    void onStarted() override;
    // After the frame's work, so a screen opened in it never shows the controls for a frame.
    void onAfterFrame() override;

private:
    bool anyScreenShown() const;
    void hide();
    void show();

    bool covered_ = false;
    // The widgets this switched off, and only those, come back.
    std::vector<eng::ComponentRef<eng::Widget>> hidden_;
};

} // namespace sniper
