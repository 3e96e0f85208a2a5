/*
 * Drives an offscreen window with made-up SDL events and checks what the game then reads: keys,
 * buttons, axes, the pointer, touches and the input style. The fixture's helpers put events in
 * SDL's queue, and they reach the input state when pump() lets the window drain that queue. A test
 * therefore pushes first, then calls pump() for its first frame or nextFrame() for a later one,
 * which ends the old frame before pumping.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/engine/input/Input.h"
#include "platform/engine/input/InputAxis.h"
#include "platform/engine/input/InputButton.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "tests/support/OffscreenWindow.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Events are pushed the way a desktop delivers them; the window turns them
// into the game's names.
class SdlInputTest : public ::testing::Test {
protected:
    // GTEST_SKIP in SetUp also keeps the test body from running, so the bodies may use window
    // without a null check.
    void SetUp() override
    {
        // The bindings under test, so that the game's own map may change.
        input.setMap(eng::InputMap{
            eng::InputAxis("Horizontal").keys("a", "d").keys("left", "right"),
            eng::InputAxis("Vertical").keys("s", "w").keys("down", "up"),
            eng::InputAxis("Mouse X").mouse(eng::MouseAxis::X),
            eng::InputAxis("Mouse Y").mouse(eng::MouseAxis::Y),
            eng::InputButton("Jump").key("space"),
            eng::InputButton("Fire1").mouse(eng::MouseButton::Left),
            eng::InputButton("Fire2").mouse(eng::MouseButton::Right),
            eng::InputButton("GunChange").mouse(eng::MouseButton::Wheel),
            eng::InputButton("Cancel").key("escape").key("ac back").pad(eng::PadButton::Start),
            eng::InputButton("Submit").key("return").key("keypad enter"),
        });
        window = testing_support::openOffscreenWindow(200, 100);
        if (!window) {
            GTEST_SKIP() << "no GL context can be created on this machine";
        }
        pump(); // start-up events
    }

    // SDL_PushEvent copies the event, so a local will do. The scancode stays zero: these tests
    // cover names found through the key code.
    void key(SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // A which of 0 stands for a real mouse, while SDL_TOUCH_MOUSEID marks one that SDL derives
    // from a finger. The free pointer is expected at the fixed 40, 30 after a click.
    void mouseButton(Uint8 button, bool down, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.which = which;
        e.button.x = 40;
        e.button.y = 30;
        SDL_PushEvent(&e);
    }
    void mouseMove(int dx, int dy)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 50;
        e.motion.y = 20;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        SDL_PushEvent(&e);
    }
    // The id ties down, motion and up to one touch. x and y are fractions of the window, not
    // pixels: in a window of 200 by 100, 0.5, 0.5 is the point 100, 50.
    void finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    bool pump()
    {
        const bool open = window->pumpEvents(input, kFrame);
        return open;
    }
    // What the engine does when a frame is over.
    bool nextFrame()
    {
        // The old frame ends before new events come in, so a press read by the pump is still new
        // when the test looks at it.
        input.endFrame();
        return pump();
    }

    std::unique_ptr<eng::SdlWindow> window;
    eng::Input input;
};

// What the window makes of its events, the same events injected into a
// device layer of their own make again: recordings and scripts go through
// the path a player's devices take.
TEST_F(SdlInputTest, InjectedEventsGiveWhatTheirDesktopEventsGave)
{
    std::vector<eng::InputEvent> seen;
    window->devices().setObserver([&](const eng::InputEvent& e) { seen.push_back(e); });
    eng::SdlInput again;
    eng::Input replayed;
    replayed.setMap(input.map());
    // Replays what the last pump recorded, compares both inputs, then moves both on by a frame.
    // Since the real one pumps at the end, events pushed before one frame() call are compared by
    // the next: the left button's press is pumped by the second call and checked by the third.
    auto frame = [&] {
        for (const eng::InputEvent& e : seen) {
            again.inject(e);
        }
        // Must come before nextFrame() below, which records the following frame into the same
        // list.
        seen.clear();
        again.publish(replayed, kFrame);
        EXPECT_EQ(replayed.key("w"), input.key("w"));
        EXPECT_EQ(replayed.keyDown("left shift"), input.keyDown("left shift"));
        for (const char* name : {"Fire1", "Fire2", "Jump", "Sprint"}) {
            EXPECT_EQ(replayed.button(name), input.button(name)) << name;
            EXPECT_EQ(replayed.buttonDown(name), input.buttonDown(name)) << name;
        }
        for (const char* name : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"}) {
            EXPECT_EQ(replayed.axis(name), input.axis(name)) << name;
            EXPECT_EQ(replayed.axisRaw(name), input.axisRaw(name)) << name;
        }
        EXPECT_EQ(replayed.pointerPosition(), input.pointerPosition());
        EXPECT_EQ(replayed.pointerDown(), input.pointerDown());
        ASSERT_EQ(replayed.touches().size(), input.touches().size());
        for (std::size_t i = 0; i < input.touches().size(); ++i) {
            EXPECT_EQ(replayed.touches()[i].position, input.touches()[i].position);
            EXPECT_EQ(replayed.touches()[i].phase, input.touches()[i].phase);
        }
        replayed.endFrame();
        nextFrame();
    };
    key(SDLK_w, true);
    key(SDLK_LSHIFT, true);
    mouseMove(12, -7);
    pump();
    frame();
    mouseButton(SDL_BUTTON_LEFT, true);
    mouseButton(SDL_BUTTON_RIGHT, true, SDL_TOUCH_MOUSEID);
    key(SDLK_SPACE, true);
    frame();
    finger(SDL_FINGERDOWN, 3, 0.25f, 0.5f);
    key(SDLK_w, false);
    mouseButton(SDL_BUTTON_LEFT, false);
    frame();
    finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f);
    frame();
    finger(SDL_FINGERUP, 3, 0.5f, 0.5f);
    frame();
    // Compares the finger's end, which the call above has only just pumped.
    frame();
}

TEST_F(SdlInputTest, KeysByNameWithDownForOneFrame)
{
    key(SDLK_w, true);
    key(SDLK_LSHIFT, true);
    key(SDLK_F12, true);
    pump();
    EXPECT_TRUE(input.key("w"));
    EXPECT_TRUE(input.keyDown("w"));
    EXPECT_TRUE(input.key("left shift"));
    EXPECT_TRUE(input.keyDown("f12"));
    nextFrame();
    EXPECT_TRUE(input.key("w"));
    EXPECT_FALSE(input.keyDown("w"));
    key(SDLK_w, false);
    nextFrame();
    EXPECT_FALSE(input.key("w"));
}

// Both events of each key fall into one pump, so the end state alone would hide the press. A key
// keeps its down edge but reads as not held, whereas a named button stays held for that frame.
TEST_F(SdlInputTest, PressAndReleaseWithinOneFrameStillCountsAsDown)
{
    key(SDLK_ESCAPE, true);
    key(SDLK_ESCAPE, false);
    key(SDLK_SPACE, true);
    key(SDLK_SPACE, false);
    pump();
    EXPECT_TRUE(input.keyDown("escape"));
    EXPECT_FALSE(input.key("escape"));
    // A named button is held for the frame, so a reader of the held state sees the press
    // too, and let go in the next.
    EXPECT_TRUE(input.buttonDown("Jump"));
    EXPECT_TRUE(input.button("Jump"));
    nextFrame();
    EXPECT_TRUE(input.buttonUp("Jump"));
    EXPECT_FALSE(input.button("Jump"));
}

TEST_F(SdlInputTest, MovementKeysDriveSmoothedAndRawAxes)
{
    key(SDLK_d, true);
    key(SDLK_UP, true);
    pump();
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(input.axisRaw("Vertical"), 1.0f);
    // The smoothed axis moves by 3 units a second, so one frame gives 3 / 60 = 0.05 while the raw
    // axis is already at 1.
    EXPECT_NEAR(input.axis("Horizontal"), 3.0f * kFrame, 1e-5f);
    // Counting the first frame, 31 steps of 0.05 would add up to 1.55, so the exact 1 also shows
    // the clamp.
    for (int i = 0; i < 30; ++i) {
        nextFrame();
    }
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    // Turning round starts from the middle, not from full the other way.
    key(SDLK_d, false);
    // Pressed in the frame that releases d: the axis starts again at 0 and takes one step to
    // -0.05, where sliding back from 1 would give 0.95.
    key(SDLK_a, true);
    nextFrame();
    EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(input.axis("Horizontal"), -3.0f * kFrame, 1e-5f);
    key(SDLK_a, false);
    key(SDLK_UP, false);
    nextFrame();
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    EXPECT_EQ(input.axisRaw("Vertical"), 0.0f);
}

// A wheel sends no release, so its button must let go by itself: down in the frame of the turn, up
// in the next. A negative turn counts as a press too.
TEST_F(SdlInputTest, ATurnOfTheWheelChangesGunForOneFrame)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = -1;
    SDL_PushEvent(&e);
    nextFrame();
    EXPECT_TRUE(input.buttonDown("GunChange"));
    nextFrame();
    EXPECT_FALSE(input.button("GunChange"));
    EXPECT_TRUE(input.buttonUp("GunChange"));
}

TEST_F(SdlInputTest, ACapturedMouseLooksAndFiresAndAFreeOneOnlyPoints)
{
    // mouseX is the sum of both moves, scaled: (10 + 5) * 0.1 = 1.5. Mouse Y also turns the sign,
    // -20 * -0.1 = 2, since SDL's y grows downwards, whereas lookDelta keeps the plain 15, -20.
    struct Mode {
        bool captured;
        float mouseX;
        bool fires;
        bool points;
    };
    for (const Mode mode : {Mode{true, 1.5f, true, false}, Mode{false, 0.0f, false, true}}) {
        SCOPED_TRACE(mode.captured ? "captured" : "free");
        input.setCursorLocked(mode.captured);
        // The window acts on the request when it pumps, so a frame must pass before the capture
        // can be checked.
        nextFrame();
        EXPECT_EQ(window->pointerCaptured(), mode.captured);
        mouseMove(10, -20);
        mouseMove(5, 0);
        mouseButton(SDL_BUTTON_LEFT, true);
        mouseButton(SDL_BUTTON_RIGHT, true);
        nextFrame();
        EXPECT_FLOAT_EQ(input.axis("Mouse X"), mode.mouseX);
        EXPECT_FLOAT_EQ(input.axis("Mouse Y"), mode.captured ? 2.0f : 0.0f);
        EXPECT_EQ(input.lookDelta(), mode.captured ? eng::Vec2(15, -20) : eng::Vec2(0));
        EXPECT_EQ(input.buttonDown("Fire1"), mode.fires);
        EXPECT_EQ(input.button("Fire2"), mode.fires);
        EXPECT_EQ(input.pointerDown(), mode.points);
        if (mode.points) {
            EXPECT_EQ(input.pointerPosition(), eng::Vec2(40, 30));
        }
        nextFrame();
        EXPECT_EQ(input.axis("Mouse X"), 0.0f) << "movement is per frame";
        // Let go in the mode they were pressed in, so the next mode starts with no button held.
        mouseButton(SDL_BUTTON_LEFT, false);
        mouseButton(SDL_BUTTON_RIGHT, false);
        nextFrame();
        EXPECT_EQ(input.buttonUp("Fire1"), mode.fires);
        EXPECT_EQ(input.pointerUp(), mode.points);
    }
}

TEST_F(SdlInputTest, CapturingLetsGoOfAHeldPointerAndLosingFocusFreesThePointer)
{
    // The cursor is still free, so this press belongs to the pointer. The test pushes no release:
    // the pointer's up must come from the capture itself.
    mouseButton(SDL_BUTTON_LEFT, true);
    nextFrame();
    ASSERT_TRUE(input.pointerHeld());
    input.setCursorLocked(true);
    nextFrame();
    EXPECT_TRUE(input.pointerUp()) << "a control held as the view is taken must be let go";
    EXPECT_FALSE(input.button("Fire1")) << "the press began as a pointer, not a shot";

    // Losing focus frees the mouse although the game's request stays set, so the returning focus
    // captures it again without another setCursorLocked call.
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    nextFrame();
    EXPECT_FALSE(window->pointerCaptured());
    mouseMove(10, 0);
    nextFrame();
    EXPECT_EQ(input.axis("Mouse X"), 0.0f);
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    nextFrame();
    EXPECT_TRUE(window->pointerCaptured()) << "the game still asks for it";
}

// SDL's key codes reach the map under the names it binds.
TEST_F(SdlInputTest, EscapeAndTheBackKeyCancelAndReturnSubmits)
{
    struct Press {
        SDL_Keycode key;
        const char* button;
    };
    // Two keys share each name, so each is released and given a frame before the next press of the
    // same button.
    for (const Press p : {Press{SDLK_ESCAPE, "Cancel"}, Press{SDLK_AC_BACK, "Cancel"}, Press{SDLK_RETURN, "Submit"},
                          Press{SDLK_KP_ENTER, "Submit"}}) {
        SCOPED_TRACE(SDL_GetKeyName(p.key));
        key(p.key, true);
        nextFrame();
        EXPECT_TRUE(input.buttonDown(p.button));
        key(p.key, false);
        nextFrame();
        EXPECT_TRUE(input.buttonUp(p.button));
    }
}

// A controller made by SDL itself, as if one were plugged in.
TEST_F(SdlInputTest, AControllersStartCancels)
{
    // The offscreen window never has the focus, and SDL keeps a pad's events
    // from programs without it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) {
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    }
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr);
    nextFrame(); // the controller arrives
    nextFrame();
    // This merely stores the value; SDL_JoystickUpdate turns the change into the event that
    // nextFrame() pumps.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickUpdate();
    nextFrame();
    EXPECT_TRUE(input.buttonDown("Cancel"));
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 0);
    SDL_JoystickUpdate();
    nextFrame();
    EXPECT_TRUE(input.buttonUp("Cancel"));
    // Closed before it is detached, then a frame lets the window handle the removal. The hint
    // holds for the whole process, so it is reset for later tests.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    nextFrame();
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

TEST_F(SdlInputTest, FingersBecomeTouchesAndTheirMouseOnlyPoints)
{
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    // SDL's mouse made from a finger moves the pointer but must not fire.
    mouseButton(SDL_BUTTON_LEFT, true, SDL_TOUCH_MOUSEID);
    pump();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, eng::TouchPhase::Began);
    EXPECT_EQ(input.touches()[0].position, eng::Vec2(100, 50));
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FALSE(input.button("Fire1"));

    finger(SDL_FINGERMOTION, 3, 0.6f, 0.5f);
    nextFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, eng::TouchPhase::Moved);
    EXPECT_NEAR(input.touches()[0].position.x, 120.0f, 1e-3f);
    // With no finger event in the frame, the touch stays listed as Stationary. A lifted finger
    // likewise stays for one frame as Ended, so a reader can see it, and is gone in the next.
    nextFrame();
    EXPECT_EQ(input.touches()[0].phase, eng::TouchPhase::Stationary);
    finger(SDL_FINGERUP, 3, 0.6f, 0.5f);
    nextFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].phase, eng::TouchPhase::Ended);
    nextFrame();
    EXPECT_TRUE(input.touches().empty());
}

// The style follows the last press: a finger, or SDL's mouse made from one,
// is touch; a key or a real mouse button is the desktop; moving is neither.
TEST_F(SdlInputTest, TheLastPressDecidesWhetherThePlayerPlaysByTouch)
{
    EXPECT_EQ(input.style(), eng::InputStyle::Touch) << "a phone's from the start";
    key(SDLK_w, true);
    pump();
    EXPECT_EQ(input.style(), eng::InputStyle::Desktop);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    mouseButton(SDL_BUTTON_LEFT, true, SDL_TOUCH_MOUSEID);
    nextFrame();
    EXPECT_EQ(input.style(), eng::InputStyle::Touch);
    mouseMove(5, 0);
    key(SDLK_w, false);
    nextFrame();
    EXPECT_EQ(input.style(), eng::InputStyle::Touch) << "neither a move nor a key let go";
    mouseButton(SDL_BUTTON_RIGHT, true);
    nextFrame();
    EXPECT_EQ(input.style(), eng::InputStyle::Desktop);
}

TEST_F(SdlInputTest, LosingFocusPausesAndReleasesHeldKeys)
{
    key(SDLK_w, true);
    pump();
    ASSERT_TRUE(window->focused());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // No key-up was pushed, so the loss of focus alone lets go of w; the real release may go to
    // another window, which would leave the key stuck.
    nextFrame();
    EXPECT_FALSE(window->focused());
    EXPECT_FALSE(input.key("w"));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    nextFrame();
    EXPECT_TRUE(window->focused());
}

TEST_F(SdlInputTest, F11AndAltEnterToggleFullscreenAndQuitClosesTheWindow)
{
    key(SDLK_F11, true);
    pump();
    EXPECT_TRUE(window->fullscreen());
    // Return on its own is bound to Submit, so the modifier is what makes this press a toggle.
    key(SDLK_RETURN, true, KMOD_LALT);
    nextFrame();
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(input.keyDown("return")) << "the toggle is the window's, not the game's";
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(nextFrame());
}

} // namespace
