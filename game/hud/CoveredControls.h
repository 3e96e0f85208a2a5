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
// cannot reach, and one held when a screen opens lets go. The ones in
// `touchOnly` (the sticks and the gun's buttons) also stay out of the view
// of a player who plays with the mouse and keys, until a touch is seen,
// unless the player's setting keeps them always on or off; while one of
// `editors` shows (the touch layout editor) they show, to be placed. Only the
// controls' widgets are switched off, never their objects, so what shows
// and hides a control itself (the zoom slider with the zoom) keeps its say.
class CoveredControls : public eng::Component {
public:
    std::vector<eng::ObjectRef> screens;
    std::vector<eng::ObjectRef> controls;
    std::vector<eng::ObjectRef> touchOnly;
    std::vector<eng::ObjectRef> editors;

protected:
    void onStarted() override;
    // After the frame's work, so a screen opened in it never shows the controls for a frame.
    void onAfterFrame() override;

private:
    // Whether the touch-only controls are for this player now.
    bool touchControlsWanted() const;
    static bool anyShown(const std::vector<eng::ObjectRef>& objects);
    bool isTouchOnly(const eng::GameObject& control) const;
    // The widgets this switched off, per control, and only those, come back.
    using Hidden = std::vector<eng::ComponentRef<eng::Widget>>;
    static void hide(const eng::GameObject& control, Hidden& hidden);
    static void show(Hidden& hidden);

    std::vector<Hidden> hidden_; // one per entry of `controls`
};

} // namespace sniper
