#pragma once

#include <stdexcept>
#include <string>

#include "platform/engine.h"
#include "platform/engine/ui.h"
#include "tests/support/TestEngine.h"

namespace testing_support {

// A finger on the touch screen of a test engine: it goes down, moves and
// lifts through Input, frame by frame, as the window's touches would.
class Finger {
public:
    explicit Finger(TestEngine& t, int id = 7) : t_(t), id_(id) {}

    // The centre of the control at `path` as last laid out (a frame must have run).
    eng::Vec2 centreOf(const std::string& path) const { return pointIn(path, {0.5f, 0.5f}); }
    // A point of the control's rect: (0, 0) its top left, (1, 1) its bottom right.
    eng::Vec2 pointIn(const std::string& path, eng::Vec2 share) const
    {
        eng::GameObject* o = t_.engine().scene().findPath(path);
        auto* rect = o ? o->getComponent<eng::UiRect>() : nullptr;
        if (!rect) {
            throw std::runtime_error("no laid-out control " + path);
        }
        const eng::Rect r = rect->screenRect();
        return {r.x + r.width * share.x, r.y + r.height * share.y};
    }

    void down(eng::Vec2 at)
    {
        t_.engine().input().setTouch(id_, at, true);
        t_.frames(1);
    }
    void moveTo(eng::Vec2 at)
    {
        t_.engine().input().setTouch(id_, at, true);
        t_.frames(1);
    }
    void up(eng::Vec2 at)
    {
        t_.engine().input().setTouch(id_, at, false);
        t_.frames(1);
    }
    // Down for a frame and lifted on the next: what a control sees of a tap.
    void tap(eng::Vec2 at)
    {
        down(at);
        up(at);
    }
    void tap(const std::string& path) { tap(centreOf(path)); }

private:
    TestEngine& t_;
    int id_;
};

} // namespace testing_support
