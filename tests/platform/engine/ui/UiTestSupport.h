#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "tests/support/TestEngine.h"

namespace ui_test {

// A headless engine with the interface pass and a window of a chosen size.
class UiFixture {
public:
    explicit UiFixture(int width = 1280, int height = 720)
    {
        t.engine().addSubsystem(std::make_unique<eng::UiSystem>(t.engine()));
        resize(width, height);
    }

    void resize(int width, int height)
    {
        t.engine().uiDrawList().windowWidth = width;
        t.engine().uiDrawList().windowHeight = height;
    }

    // A canvas holding the given widget objects.
    void loadCanvas(const nlohmann::json& children, const std::string& name = "Test")
    {
        t.load({{"objects", {{{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", children}}}}},
               name);
    }

    void mouseClick(eng::Vec2 at)
    {
        auto& in = t.engine().input();
        in.setPointerPosition(at);
        in.setPointerHeld(true);
        t.frames(1);
        in.setPointerHeld(false);
        t.frames(1);
    }

    // A click in the middle of the control at `path`, where it is drawn now.
    void tap(const std::string& path)
    {
        const eng::Rect r = eng::UiRect::frameOf(t.object(path)).rect;
        mouseClick({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }

    eng::UiDrawList& drawList() { return t.engine().uiDrawList(); }

    testing_support::TestEngine t;
};

inline nlohmann::json rect(eng::Vec2 position, eng::Vec2 size)
{
    return {{"type", "UiRect"},
            {"anchor", {0, 0}},
            {"pivot", {0, 0}},
            {"position", {position.x, position.y}},
            {"size", {size.x, size.y}}};
}

} // namespace ui_test
