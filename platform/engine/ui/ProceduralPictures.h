#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/UiDrawList.h"

namespace eng {

// The pictures images can name, drawn in code.
struct PictureInfo {
    // So a table can list only what differs: {"coin"}, {"mission1", 480, 320}.
    PictureInfo(std::string pictureName, int pixelsWide = 256, int pixelsHigh = 256, float slicedBorder = 0.0f,
                std::optional<Color> padColour = std::nullopt)
        : name(std::move(pictureName)), width(pixelsWide), height(pixelsHigh), slice(slicedBorder), pad(padColour)
    {
    }

    std::string name;
    int width = 256;
    int height = 256;
    // Borders kept unstretched, as a fraction of the picture's side (nine-slice).
    float slice = 0.0f;
    // With preserved aspect, the bands beside the picture take this colour, so
    // a scope overlay stays black to the window's edges.
    std::optional<Color> pad;
};

class PixelPainter;

// Adds a picture from a static in the .cpp that paints it, while the program
// starts and before any scene names it:
//
//   const eng::PictureRegistration pictures[] = {{{"mission1", 480, 320}, paintMission1}};
class PictureRegistration {
public:
    PictureRegistration(PictureInfo info, std::function<void(PixelPainter&)> paint);
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

const std::vector<PictureInfo>& pictures();
const PictureInfo* findPicture(std::string_view name);
// "white", "circle", ... for error messages.
std::string pictureNames();
UiTexture paintPicture(const PictureInfo& picture);

} // namespace eng
