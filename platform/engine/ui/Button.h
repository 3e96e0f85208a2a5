#pragma once

#include <set>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/ControlBinding.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

// A control that calls component methods: `onPress` when a pointer goes down
// on it, `onRelease` when that pointer lets go (wherever it is), `onClick`
// when it lets go still over the button. It tints the Image on its object
// by its state. A button that is not interactable does nothing and shows greyed.
class Button : public Widget {
public:
    bool interactable = true;
    std::vector<ControlBinding> onClick;
    std::vector<ControlBinding> onPress;
    std::vector<ControlBinding> onRelease;
    Color normalColor = Color::white();
    Color hoverColor{0.92f, 0.92f, 0.92f, 1.0f};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    // Fire the bindings as the pointer would; nothing happens when not interactable.
    void click();
    void press();
    void release();

    bool hovered() const { return hovered_; }
    bool pressed() const { return !holders_.empty(); }
    // The colour the Image is multiplied by now.
    Color tint() const;

    bool catchesPointer() const override { return true; }
    bool handlesPointer() const override { return true; }
    void pointerPressed(int id, Vec2 at) override;
    void pointerReleased(int id, Vec2 at, bool over) override;
    void pointerLost(int id) override;
    void setHovered(bool hovered) override { hovered_ = hovered; }

protected:
    void onDisabled() override;

private:
    std::set<int> holders_; // pointers that went down on this button and are still down
    bool hovered_ = false;
};

} // namespace eng
