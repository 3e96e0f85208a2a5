#include "platform/touch_kit/TouchStick.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiPainter.h"
#include "platform/engine/ui/UiRect.h"

namespace eng {

namespace {

const Registration<TouchStick> registration("TouchStick", [](TypeBuilder<TouchStick>& t) {
    // The names come from the input map, which must bind them to a stick.
    t.publishedInputField("horizontalAxis", &TouchStick::horizontalAxis, TouchControl::StickX)
        .publishedInputField("verticalAxis", &TouchStick::verticalAxis, TouchControl::StickY)
        .field("radius", &TouchStick::radius, [](float r) {
            if (!(r > 0.0f)) {
                throw FieldError(fmt::format("radius must be above 0, found {}", r));
            }
        })
        .field("deadZone", &TouchStick::deadZone, [](float d) {
            if (!(d >= 0.0f && d < 1.0f)) {
                throw FieldError(fmt::format("deadZone must be from 0 up to (not including) 1, found {}", d));
            }
        })
        .field("smoothing", &TouchStick::smoothing, [](float s) {
            if (!(s >= 0.0f)) {
                throw FieldError(fmt::format("smoothing cannot be negative, found {}", s));
            }
        })
        .field("knob", &TouchStick::knob)
        .field("baseColor", &TouchStick::baseColor)
        .field("knobColor", &TouchStick::knobColor);
});

Vec2 centreOf(const Rect& r) { return {r.x + r.width / 2.0f, r.y + r.height / 2.0f}; }

} // namespace

void TouchStick::pointerPressed(int id, Vec2 at)
{
    // One finger steers; a second one on the same stick is ignored.
    if (!finger_) {
        finger_ = id;
        follow(at);
    }
}

void TouchStick::pointerDragged(int id, Vec2 at)
{
    if (finger_ == id) {
        follow(at);
    }
}

void TouchStick::pointerReleased(int id, Vec2, bool)
{
    if (finger_ == id) {
        letGo();
    }
}

void TouchStick::pointerLost(int id)
{
    if (finger_ == id) {
        letGo();
    }
}

void TouchStick::follow(Vec2 at)
{
    const float reach = radius * uiScale();
    if (!(reach > 0.0f)) {
        raw_ = Vec2(0.0f);
        return;
    }
    // Screen y grows downwards; a stick pushed up reads positive.
    Vec2 d = (at - centreOf(screenRect())) / reach;
    d.y = -d.y;
    const float length = glm::length(d);
    if (length > 1.0f) {
        d /= length;
    }
    raw_ = length < deadZone ? Vec2(0.0f) : d;
}

void TouchStick::letGo()
{
    finger_.reset();
    raw_ = Vec2(0.0f);
}

// A keyboard, a pad or a test may drive the same axes: a resting stick
// writes its 0 once, when it comes to rest, and otherwise leaves them alone.
void TouchStick::publish()
{
    const bool moving = raw_ != Vec2(0.0f) || smoothed_ != Vec2(0.0f);
    if (!moving && !publishedMotion_) {
        return;
    }
    Input& input = engine().input();
    input.setAxis(horizontalAxis, smoothed_.x, raw_.x);
    input.setAxis(verticalAxis, smoothed_.y, raw_.y);
    publishedMotion_ = moving;
}

void TouchStick::inputUpdate(float dt)
{
    if (smoothing <= 0.0f) {
        smoothed_ = raw_;
    } else {
        smoothed_ += (raw_ - smoothed_) * (1.0f - std::exp(-smoothing * std::max(dt, 0.0f)));
        // Settle exactly, so a released stick reads 0 rather than a tiny drift.
        if (glm::length(raw_ - smoothed_) < 1e-3f) {
            smoothed_ = raw_;
        }
    }
    publish();
}

void TouchStick::interfaceUpdate(float)
{
    if (knob) {
        if (UiRect* r = knob->getComponent<UiRect>()) {
            r->position = Vec2(raw_.x, -raw_.y) * radius;
        }
    }
}

void TouchStick::onDisabled()
{
    letGo();
    smoothed_ = Vec2(0.0f);
    publish();
}

void TouchStick::draw(UiPainter& painter)
{
    if (knob || getComponent<Image>()) {
        return;
    }
    const float reach = radius * uiScale();
    const Vec2 c = centreOf(screenRect());
    painter.picture(Rect{c.x - reach, c.y - reach, reach * 2.0f, reach * 2.0f}, "ring", baseColor);
    const Vec2 k = c + Vec2(raw_.x, -raw_.y) * reach;
    const float knobRadius = reach * 0.45f;
    painter.picture(Rect{k.x - knobRadius, k.y - knobRadius, knobRadius * 2.0f, knobRadius * 2.0f}, "circle",
                    held() ? knobColor : baseColor);
}

} // namespace eng
