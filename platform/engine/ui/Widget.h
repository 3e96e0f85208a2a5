#pragma once

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/Gui.h"
#include "platform/engine/core/Math.h"

namespace eng {

class UiPainter;

// What the interface system asks of every on-screen component. Pointer ids:
// -1 is the mouse, others are touch ids. The system calls the pointer hooks
// and `inputUpdate` in the frame's input step, the rest from its interface
// pass; widgets never see SDL.
class Widget : public Component {
public:
    static constexpr int kMouse = -1;

    // This object's rect in window pixels.
    Rect screenRect() const;
    // Window pixels per reference pixel.
    float uiScale() const;

    // Adds this widget's quads, back to front.
    virtual void draw(UiPainter&) {}
    // Whether a pointer over this widget stops here rather than reaching what lies below.
    virtual bool catchesPointer() const { return false; }
    // Whether this widget reacts to pointers; a caught pointer goes to the
    // nearest reacting widget on the object or above it.
    virtual bool handlesPointer() const { return false; }
    virtual void pointerPressed(int /*id*/, Vec2 /*at*/) {}
    virtual void pointerDragged(int /*id*/, Vec2 /*at*/) {}
    // `over`: the pointer was still over this widget when it let go.
    virtual void pointerReleased(int /*id*/, Vec2 /*at*/, bool /*over*/) {}
    virtual void setHovered(bool /*hovered*/) {}
    // Once per input step, after the pointers, with the unscaled frame time:
    // what a control publishes into Input belongs here, so that the frame's
    // work reads it in the frame it happened.
    virtual void inputUpdate(float /*dt*/) {}
    // Once per interface pass, before drawing, with the unscaled frame time.
    virtual void interfaceUpdate(float /*dt*/) {}
    // The pass lost sight of a pointer this widget held (object hidden, scene changed).
    virtual void pointerLost(int /*id*/) {}
};

} // namespace eng
