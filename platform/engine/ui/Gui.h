#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Where a label's text sits in its rect.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// How a label draws its text. A font size of 0 keeps the interface's own size.
struct GuiStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 0;
    Color textColor = Color::white();
};

// The immediate-mode interface pass: components draw labels into it every
// frame; a renderer shows what the last pass left, tests read it.
class Gui {
public:
    struct Label {
        Rect rect;
        std::string text;
        Color color;
        TextAnchor alignment = TextAnchor::UpperLeft;
        int fontSize = 0;
    };

    void beginPass() { labels_.clear(); }
    void label(const Rect& rect, std::string text, Color color = Color::white())
    {
        labels_.push_back({rect, std::move(text), color});
    }
    void label(const Rect& rect, std::string text, const GuiStyle& style)
    {
        labels_.push_back({rect, std::move(text), style.textColor, style.alignment, style.fontSize});
    }
    const std::vector<Label>& labels() const { return labels_; }

private:
    std::vector<Label> labels_;
};

} // namespace eng
