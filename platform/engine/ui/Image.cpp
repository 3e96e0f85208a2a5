/*
 * Registers Image's fields, with checks on the sprite name and the fill, and draws the image
 * through the UiPainter. The checks belong to the registered fields; draw uses the members as they
 * stand, whatever code has set them to. A Button on the same object affects the image only through
 * its tint.
 */
#include "platform/engine/ui/Image.h"

#include <fmt/format.h>

#include "platform/engine/scene/Registration.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/PictureRegistry.h"
#include "platform/engine/ui/UiPainter.h"

namespace eng {

namespace {

// "white", "circle", ... for error messages.
std::string quotedPictureNames()
{
    std::string out;
    for (const std::string& name : PictureRegistry::instance().names()) {
        out += (out.empty() ? "\"" : ", \"") + name + "\"";
    }
    return out;
}

const Registration<Image> registration("Image", [](TypeBuilder<Image>& t) {
    t.field("color", &Image::color);
    t.field("sprite", &Image::sprite, [](const std::string& name) {
        // An empty name passes: it stands for no picture, as in a new Image.
        if (!name.empty() && !PictureRegistry::instance().find(name)) {
            throw FieldError(
                fmt::format("there is no picture named \"{}\"; there are {}", name, quotedPictureNames()));
        }
    });
    t.field("fillAmount", &Image::fillAmount, [](float f) {
        // Written as a negated range so that NaN, which fails both comparisons, is refused too.
        if (!(f >= 0.0f && f <= 1.0f)) {
            throw FieldError(fmt::format("fillAmount must be from 0 to 1, found {}", f));
        }
    });
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("cropToFill", &Image::cropToFill);
    t.field("raycastTarget", &Image::raycastTarget);
});

Color times(const Color& a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

void Image::draw(UiPainter& painter)
{
    Color tint = color;
    // The tint multiplies the image's colour channel by channel, alpha included: 0.5 under a tint
    // of 0.8 gives 0.4. A disabled button leaves the colour alone.
    if (const Button* button = getComponent<Button>(); button && button->enabled()) {
        tint = times(tint, button->tint());
    }
    // An unknown name set from code draws a plain rectangle rather than nothing.
    if (cropToFill) {
        // This path takes neither fillAmount nor preserveAspect, so cropToFill overrides both.
        painter.coverPicture(screenRect(), sprite, tint);
    } else {
        painter.picture(screenRect(), sprite, tint, fillAmount, preserveAspect);
    }
}

} // namespace eng
