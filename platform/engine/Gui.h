#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The immediate-mode interface pass: components draw labels into it every
// frame; a renderer shows what the last pass left, tests read it.
class Gui {
public:
    struct Label {
        Rect rect;
        std::string text;
        Color color;
    };

    void beginPass() { labels_.clear(); }
    void label(const Rect& rect, std::string text, Color color = Color::white())
    {
        labels_.push_back({rect, std::move(text), color});
    }
    const std::vector<Label>& labels() const { return labels_; }

private:
    std::vector<Label> labels_;
};

} // namespace eng
