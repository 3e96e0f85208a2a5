#pragma once

#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Widget.h"

namespace eng {
class UiSystem;
} // namespace eng

namespace sniper {

// Keyboard and pad focus for a front-end screen: "MenuLeft", "MenuRight",
// "MenuUp" and "MenuDown" (the arrows, the D-pad) and the "MenuX" and "MenuY"
// axes (the left stick) move a frame between the buttons a tap
// could reach now, by where they sit on screen, and "MenuPress" (Return,
// Space, a pad's A) clicks the framed one as a tap would. A framed slider
// takes left and right for itself and moves by its step; up and down leave it. A dialogue over the
// screen covers the buttons below, so the focus stays inside it while it is
// open. The frame shows only once a key or pad is used and hides on a mouse
// move or a touch: pointer players never see it.
class MenuFocus : public eng::Widget {
public:
    // The button the frame starts on, when a tap could reach it; otherwise
    // the top-left one (a dialogue's first button while it covers the screen).
    eng::ObjectRef first;
    // Dialogues' safe answers (the exit question's No), tried before `first`:
    // a question must never open with the frame on the answer that cannot be undone.
    std::vector<eng::ObjectRef> safe;
    eng::Color color{1.0f, 0.82f, 0.2f, 1.0f};
    // Reference pixels; scaled with the interface.
    float thickness = 4.0f;

    bool showing() const { return showing_; }
    // The framed button or slider, when shown; for tools and tests.
    const eng::Widget* focused() const { return showing_ ? focus_ : nullptr; }

    void draw(eng::UiPainter& painter) override;

protected:
    void onFrame() override;

private:
    struct Candidate {
        eng::Widget* control;
        eng::Vec2 centre;
    };
    std::vector<Candidate> candidates(eng::UiSystem& ui);
    bool pointerUsed();
    // The stick pushed past half way this frame, as -1, 0 or +1.
    int step(const char* axis, float& last);
    const Candidate* current(const std::vector<Candidate>& all) const;
    eng::Widget* start(const std::vector<Candidate>& all) const;
    // The control of `wanted` when it is among the candidates.
    static eng::Widget* reachable(const std::vector<Candidate>& all, const eng::ObjectRef& wanted);
    // Whether a sideways key moved the framed slider rather than the frame.
    bool slide(int x, int y);
    void move(const std::vector<Candidate>& all, eng::Vec2 direction);

    eng::Widget* focus_ = nullptr; // compared only with live candidates, never used stale
    bool showing_ = false;
    float lastX_ = 0.0f;
    float lastY_ = 0.0f;
    eng::Vec2 lastPointer_{0.0f};
    bool pointerSeen_ = false;
};

} // namespace sniper
