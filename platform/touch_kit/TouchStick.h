#pragma once

#include <optional>
#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

// An on-screen stick: a finger (or a mouse drag) that goes down in its rect
// pulls the stick from the rect's centre. It publishes two named axes of the
// input map in Input, each raw (the deflection now) and smoothed (following
// it at `smoothing` per second; 0 follows at once), from -1 to 1, up positive.
// `radius` is the full deflection in reference pixels; a deflection shorter
// than `deadZone` (a fraction of it) reads 0. With `knob` set, that object's
// UiRect follows the finger; with neither a knob nor an Image on the stick,
// it draws a ring and a knob of its own.
class TouchStick : public Widget {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 100.0f;
    float deadZone = 0.0f;
    float smoothing = 10.0f;
    ObjectRef knob;
    Color baseColor{1.0f, 1.0f, 1.0f, 0.35f};
    Color knobColor{1.0f, 1.0f, 1.0f, 0.6f};

    Vec2 raw() const { return raw_; }
    Vec2 smoothed() const { return smoothed_; }
    bool held() const { return finger_.has_value(); }

    bool catchesPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void pointerPressed(int id, Vec2 at) override;
    void pointerDragged(int id, Vec2 at) override;
    void pointerReleased(int id, Vec2 at, bool over) override;
    void pointerLost(int id) override;
    void inputUpdate(float dt) override;
    void interfaceUpdate(float dt) override;
    void draw(UiPainter& painter) override;

protected:
    void onDisabled() override;

private:
    void follow(Vec2 at);
    void letGo();
    void publish();

    std::optional<int> finger_;
    Vec2 raw_{0.0f};
    Vec2 smoothed_{0.0f};
    bool publishedMotion_ = false;
};

} // namespace eng
