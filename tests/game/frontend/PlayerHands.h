#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/engine/input/InputDevices.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"
#include "tests/support/TestEngine.h"

namespace frontend_test {

// What a player's hands do to a running screen: a finger on a control, or a
// key or pad button through the game's input map, each held for a frame and let go.
class PlayerHands {
public:
    using Device = std::function<void(eng::InputDevices&, bool held)>;

    explicit PlayerHands(testing_support::TestEngine& t) : t_(t) {}

    // A finger down on the centre of the control with this name or path,
    // which must be the topmost thing there, then up again. A frame runs
    // first, so that the finger meets the screen as it was last drawn.
    ::testing::AssertionResult tap(const std::string& control)
    {
        t_.frames(1);
        eng::Engine& engine = t_.engine();
        auto* ui = engine.subsystem<eng::UiSystem>();
        eng::Widget* widget = ui ? ui->findControl(engine.scene(), control) : nullptr;
        if (!widget) {
            return ::testing::AssertionFailure() << "no active control " << control;
        }
        const eng::Rect r = widget->screenRect();
        const eng::Vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        if (ui->widgetAt(centre) != widget) {
            const eng::Widget* onTop = ui->catcherAt(centre);
            return ::testing::AssertionFailure()
                   << control << " is covered by " << (onTop ? onTop->gameObject().path() : "nothing that reacts");
        }
        engine.input().setTouch(kFinger, centre, true);
        t_.frames(1);
        engine.input().setTouch(kFinger, centre, false);
        t_.frames(1);
        return ::testing::AssertionSuccess();
    }

    void press(const Device& device)
    {
        device(devices_, true);
        devices_.publish(t_.engine().input(), testing_support::TestEngine::kFrame);
        t_.frames(1);
        device(devices_, false);
        devices_.publish(t_.engine().input(), testing_support::TestEngine::kFrame);
        t_.frames(1);
    }

    static Device key(const char* name)
    {
        return [name](eng::InputDevices& d, bool held) { d.setKey(name, held); };
    }
    static Device padButton(eng::PadButton button)
    {
        return [button](eng::InputDevices& d, bool held) { d.setPadButton(0, button, held); };
    }

private:
    static constexpr int kFinger = 7;
    testing_support::TestEngine& t_;
    eng::InputDevices devices_;
};

} // namespace frontend_test
