#pragma once

#include "platform/engine/scene/ComponentRef.h"
#include "platform/engine/core/Math.h"
#include "platform/engine/ui/Widget.h"

namespace eng {
class Slider;
} // namespace eng

namespace sniper {

class TouchLayout;

// The touch layout editor: laid over the whole screen, it takes every
// pointer, so the controls under it are moved rather than pressed. A drag
// that starts on a control moves it; `sizeSlider` resizes the one picked
// last; Mirror, Reset and Done are for its buttons, which sit above it.
class TouchLayoutEditor : public eng::Widget {
public:
    eng::ComponentRef<TouchLayout> layout;
    eng::ComponentRef<eng::Slider> sizeSlider;

    void Mirror();
    void Reset();
    void Done();
    // Bound to the size slider.
    void SizeChanged(float percent);

    bool catchesPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void pointerPressed(int id, eng::Vec2 at) override;
    void pointerDragged(int id, eng::Vec2 at) override;
    void pointerReleased(int id, eng::Vec2 at, bool over) override;
    void pointerLost(int id) override;
    void draw(eng::UiPainter& painter) override;

private:
    void showSize();

    int picked_ = -1;
    int dragging_ = -2; // the pointer moving `picked_`; -2 while none
    eng::Vec2 grabbedAt_{0.0f};     // where the finger went down on `picked_`
    eng::Vec2 grabbedOffset_{0.0f}; // and the player's move of it then
    bool showingSize_ = false;
};

} // namespace sniper
