#include "platform/engine/ui/Button.h"

#include "platform/engine/scene/Registration.h"

namespace eng {

namespace {

const Registration<Button> registration("Button", [](TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable)
        .field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease)
        .field("normalColor", &Button::normalColor)
        .field("hoverColor", &Button::hoverColor)
        .field("pressedColor", &Button::pressedColor)
        .field("disabledColor", &Button::disabledColor);
    t.method("click", &Button::click).method("press", &Button::press).method("release", &Button::release);
});

} // namespace

void Button::click()
{
    if (interactable) {
        invokeAll(onClick);
    }
}

void Button::press()
{
    if (interactable) {
        invokeAll(onPress);
    }
}

void Button::release()
{
    if (interactable) {
        invokeAll(onRelease);
    }
}

Color Button::tint() const
{
    if (!interactable) {
        return disabledColor;
    }
    if (pressed()) {
        return pressedColor;
    }
    return hovered_ ? hoverColor : normalColor;
}

void Button::pointerPressed(int id, Vec2)
{
    if (!interactable) {
        return;
    }
    // A second finger on a held button presses it once only.
    const bool first = holders_.empty();
    holders_.insert(id);
    if (first) {
        press();
    }
}

void Button::pointerReleased(int id, Vec2, bool over)
{
    if (holders_.erase(id) == 0 || !holders_.empty()) {
        return;
    }
    // A release always follows a press, even when the button went
    // non-interactable in between, so a held fire button never sticks.
    invokeAll(onRelease);
    if (over) {
        click();
    }
}

void Button::pointerLost(int id)
{
    if (holders_.erase(id) != 0 && holders_.empty()) {
        invokeAll(onRelease);
    }
}

void Button::onDisabled()
{
    hovered_ = false;
    if (holders_.empty()) {
        return;
    }
    holders_.clear();
    // Hidden while held: let go, so a held fire button never sticks. Not
    // while the scene takes the object away: its targets are going too.
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        if (o->isRemovalPending()) {
            return;
        }
    }
    invokeAll(onRelease);
}

} // namespace eng
