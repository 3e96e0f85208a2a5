#pragma once

#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

// A coloured rectangle, or a picture of the PictureRegistry tinted by `color`.
// `fillAmount` shows only the left part (bars); `preserveAspect` fits the
// picture inside the rect without distorting it, and `cropToFill` fills the
// rect with it undistorted, cutting off what overflows. An image stops the pointer
// from reaching what lies below unless `raycastTarget` is false.
class Image : public Widget {
public:
    Color color = Color::white();
    std::string sprite;
    float fillAmount = 1.0f;
    bool preserveAspect = false;
    bool cropToFill = false;
    bool raycastTarget = true;

    void draw(UiPainter& painter) override;
    bool catchesPointer() const override { return raycastTarget; }
};

} // namespace eng
