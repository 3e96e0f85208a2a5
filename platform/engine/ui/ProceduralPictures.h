#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/UiDrawList.h"

namespace eng {

// The pictures images can name, drawn in code.
struct PictureInfo {
    std::string name;
    int width = 256;
    int height = 256;
    // Borders kept unstretched, as a fraction of the picture's side (nine-slice).
    float slice = 0.0f;
    // With preserved aspect, the bands beside the picture take this colour, so
    // a scope overlay stays black to the window's edges.
    std::optional<Color> pad;
};

const std::vector<PictureInfo>& pictures();
const PictureInfo* findPicture(std::string_view name);
// "white", "circle", ... for error messages.
std::string pictureNames();
UiTexture paintPicture(const PictureInfo& picture);

} // namespace eng
