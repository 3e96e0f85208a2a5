/*
 * Keeps a number within a range and shows it, either through linked fill and handle objects or by
 * drawing its own track and knob. Pointer events go through follow and steps through nudge; both
 * end in setValue, which fits the number and fires the bindings. interfaceUpdate repeats that fit
 * on each call, so changes that code makes directly to the public fields are picked up there.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiPainter.h"
#include "platform/engine/ui/UiRect.h"

namespace eng {

namespace {

const Registration<Slider> registration("Slider", [](TypeBuilder<Slider>& t) {
    t.field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("value", &Slider::value)
        .field("wholeNumbers", &Slider::wholeNumbers)
        .field("interactable", &Slider::interactable)
        .field("step", &Slider::step)
        .field("onValueChanged", &Slider::onValueChanged)
        .field("fill", &Slider::fill)
        .field("handle", &Slider::handle)
        .field("backgroundColor", &Slider::backgroundColor)
        .field("fillColor", &Slider::fillColor)
        .field("handleColor", &Slider::handleColor);
    t.method("setValue", &Slider::setValue);
});

} // namespace

float Slider::fit(float v) const
{
    // A range written backwards still has a meaning: its smaller end is the minimum.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through clamp unchanged, and infinity is treated alike: both become the
    // smaller end.
    if (!std::isfinite(v)) {
        v = lo;
    }
    v = std::clamp(v, lo, hi);
    // Rounding can leave the range, so the result is clamped to the whole numbers inside it: with
    // 0.5 to 3.7, 3.7 rounds to 4 and comes back to 3. The max keeps the bounds in order when the
    // range holds no whole number.
    return wholeNumbers ? std::clamp(std::round(v), std::ceil(lo), std::max(std::ceil(lo), std::floor(hi))) : v;
}

void Slider::setValue(float v)
{
    const float next = fit(v);
    // Stops interfaceUpdate from firing the bindings on every call. The value is stored before
    // they fire, so a bound method reads the new one.
    if (next == value) {
        return;
    }
    value = next;
    invokeAll(onValueChanged, value);
}

float Slider::normalizedValue() const
{
    const float span = maxValue - minValue;
    // The span keeps its sign, so a backwards range works: from 10 to 0, a value of 2.5 gives -7.5
    // / -10 = 0.75.
    return span == 0.0f ? 0.0f : clamp01((fit(value) - minValue) / span);
}

// Assigned directly rather than through setValue, so creation fires no bindings.
void Slider::onCreated() { value = fit(value); }

void Slider::nudge(int direction)
{
    if (!interactable) {
        return;
    }
    float by = step > 0.0f ? step : std::abs(maxValue - minValue) / 10.0f;
    if (wholeNumbers) {
        by = std::max(1.0f, std::round(by)); // a step that rounds away would never move it
    }
    // Steps from the fitted value, since code may have left it outside the range: 20 in a range of
    // 0 to 10 steps down by 1 to 9, not to 10.
    setValue(fit(value) + static_cast<float>(direction) * by);
}

void Slider::follow(Vec2 at)
{
    if (!interactable) {
        return;
    }
    const Rect r = screenRect();
    // A pointer beyond either end holds that end, and a rect without width counts as the left end.
    // At x 150 on a rect from 100, 200 wide, t is 0.25, which in a range of 0 to 10 sets 2.5, or 3
    // for whole numbers.
    const float t = r.width > 0.0f ? clamp01((at.x - r.x) / r.width) : 0.0f;
    setValue(minValue + t * (maxValue - minValue));
}

void Slider::pointerPressed(int, Vec2 at) { follow(at); }

void Slider::pointerDragged(int, Vec2 at) { follow(at); }

void Slider::interfaceUpdate(float)
{
    // Code may move the range (a health bar's maximum); the value follows it.
    setValue(value);
    const float t = normalizedValue();
    if (fill) {
        if (Image* image = fill->getComponent<Image>()) {
            image->fillAmount = t;
        }
    }
    if (handle) {
        if (UiRect* rect = handle->getComponent<UiRect>()) {
            rect->anchor.x = t;
        }
    }
}

void Slider::draw(UiPainter& painter)
{
    // One linked object is enough to turn off the slider's own drawing.
    if (fill || handle) {
        return;
    }
    const Rect r = screenRect();
    const float t = normalizedValue();
    const float trackHeight = std::max(2.0f, r.height * 0.35f);
    const Rect track{r.x, r.y + (r.height - trackHeight) / 2.0f, r.width, trackHeight};
    painter.picture(track, "rounded", backgroundColor);
    if (t > 0.0f) {
        painter.picture(Rect{track.x, track.y, track.width * t, track.height}, "rounded", fillColor);
    }
    if (interactable) {
        const float knob = r.height;
        // Centred on the value, so at either end half the knob reaches past the rect.
        painter.picture(Rect{r.x + r.width * t - knob / 2.0f, r.y, knob, knob}, "circle", handleColor);
    }
}

} // namespace eng
