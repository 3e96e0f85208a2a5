#pragma once

#include <string>

#include "platform/engine/core/Math.h"
#include "platform/engine/ui/TextLayout.h"
#include "platform/engine/ui/Widget.h"

namespace eng {

// A line or a paragraph of DejaVu Sans in its rect: centred vertically,
// wrapped at spaces, aligned "left", "center" or "right". `fontSize` is in
// reference pixels and scales with the canvas. The wrapped lines are kept
// from frame to frame until the text, its size or its width changes.
class Text : public Widget {
public:
    std::string text;
    int fontSize = 32;
    Color color = Color::white();
    std::string alignment = "center";
    bool bold = false;

    void draw(UiPainter& painter) override;

    const TextLayout& layout() const { return layout_; }

private:
    TextLayout layout_;
};

} // namespace eng
