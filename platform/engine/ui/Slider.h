#pragma once

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/ControlBinding.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

// A value within [minValue, maxValue], dragged left to right with the
// pointer. `onValueChanged` fires when the value changes, and passes it to
// bound methods that take a float. With `fill` and `handle` set, the slider
// moves the fill object's Image and the handle's UiRect anchor; without
// either it draws a plain track, fill and knob of its own.
class Slider : public Widget {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    // How far one key press or pad push moves it; 0 moves it a tenth of its range.
    float step = 0.0f;
    std::vector<ControlBinding> onValueChanged;
    ObjectRef fill;
    ObjectRef handle;
    Color backgroundColor{0.1f, 0.1f, 0.12f, 0.7f};
    Color fillColor{0.95f, 0.75f, 0.2f, 1.0f};
    Color handleColor = Color::white();

    // Clamps (and rounds, for whole numbers) and fires the bindings when the value changes.
    void setValue(float v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    // One step up (+1) or down (-1), as a key or a pad moves it.
    void nudge(int direction);

    bool catchesPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void pointerPressed(int id, Vec2 at) override;
    void pointerDragged(int id, Vec2 at) override;
    void interfaceUpdate(float dt) override;
    void draw(UiPainter& painter) override;

protected:
    void onCreated() override;

private:
    float fit(float v) const;
    void follow(Vec2 at);
};

} // namespace eng
