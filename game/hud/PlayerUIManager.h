#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/core/Routine.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace sniper {

class FPSPlayer;
class InputControl;
class WeaponBehavior;

// The in-mission HUD's manager ("_PlayerUIManager" in scene files): it turns
// the HUD's events into the player's input flags, shows health and
// ammunition, runs the zoom slider and the sniper scope, and fails the
// mission when the player is dead.
class PlayerUIManager : public eng::Component {
public:
    eng::ObjectRef playerInputObject;
    eng::ComponentRef<eng::Slider> playerHealthSlider;
    eng::ComponentRef<eng::Text> ammoText;
    eng::ObjectRef ZoomImage;
    eng::ComponentRef<eng::Slider> ZoomSlider;

    void FirePressed();
    void FireReleased();
    void ZoomPressed();
    void ZoomReleased();
    void GunChangePressed();
    void GunChangeReleased();
    void RunPressed();
    void RunReleased();
    void PlayerHealth();
    void AmmoCount();
    void ZoomValueChange();
    void JumpPressed();
    void JumpUnPressed();

protected:
    void onStarted() override;
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;

private:
    InputControl* input() const;
    FPSPlayer* player() const;
    // The weapon in the player's hands: on the object tagged "gun" or its nearest ancestor.
    WeaponBehavior* weapon() const;
    eng::GameObject* gunMesh() const;
    eng::Routine showScope();
    void setZoomSliderActive(bool active);
    bool zoomToggles() const;
    void releaseZoom();
    // The mouse wheel steps the scope's magnification while the scope shows.
    void stepZoomWithWheel();
};

} // namespace sniper
