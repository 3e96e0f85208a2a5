/*
 * Plays a list of parsed commands against the running game, one by one, and sums the run up in one
 * outcome. Input commands inject events into the driver's devices, while looking and aiming set
 * the player's view directly. Time passes only in frames(), which steps the driver and raises the
 * flag that ends the run early. A missing control or object ends the run at once; a failed
 * expectation or screenshot only sets a flag that is read at the end. Flags and held fingers are
 * members, so they outlive a call to run().
 */
#include "app/ScriptRunner.h"

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/FrameDriver.h"
#include "app/InputRecorder.h"
#include "app/StateDump.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace app {

namespace {

using Op = ScriptCommand::Op;

// Text that is valid JSON keeps its JSON type: 12 becomes a number, true a boolean, and "12" in
// quotes a string.
nlohmann::json valueOf(const std::string& text)
{
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception&) {
        return text; // a bare word is a string: `expect /activeScene == GamePlay`
    }
}

bool compare(const nlohmann::json& found, const std::string& op, const nlohmann::json& wanted)
{
    if (op == "==") {
        return found == wanted;
    }
    if (op == "!=") {
        return found != wanted;
    }
    // Order only means something between two numbers or two strings.
    const bool comparable = (found.is_number() && wanted.is_number()) || (found.is_string() && wanted.is_string());
    // An ordering between mixed types, such as 3 < "4", is false rather than an error, so the
    // expectation fails.
    if (!comparable) {
        return false;
    }
    if (op == "<") {
        return found < wanted;
    }
    if (op == "<=") {
        return found <= wanted;
    }
    if (op == ">") {
        return found > wanted;
    }
    return found >= wanted;
}

// The value at the pointer, or none; the parser checked the pointer, and
// whatever else the library refuses on the way is not there either.
const nlohmann::json* lookUp(const nlohmann::json& state, const std::string& text)
{
    try {
        const nlohmann::json::json_pointer pointer(text);
        // The result points into `state`, so the caller must keep that document alive while using
        // it.
        return state.contains(pointer) ? &state.at(pointer) : nullptr;
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

} // namespace

// The driver, recorder and streams are borrowed: they must outlive the runner, which closes none
// of them. The recorder may be null.
ScriptRunner::ScriptRunner(FrameDriver& driver, InputRecorder* recorder, std::FILE* out, std::FILE* err)
    : driver_(driver), recorder_(recorder), out_(out), err_(err)
{
}

ScriptRunner::Outcome ScriptRunner::run(const std::vector<ScriptCommand>& commands)
{
    for (const ScriptCommand& c : commands) {
        // Checked before each command, so once the run has stopped not even an expect or a state
        // dump is carried out.
        if (stopped_) {
            break;
        }
        if (!runOne(c)) {
            return kMissing;
        }
    }
    // The outcome is one value, not a sum of bits: with both flags set the result is 4, and the
    // failed write shows only in its message.
    return expectFailed_ ? kExpectFailed : writeFailed_ ? kWriteFailed : kPassed;
}

void ScriptRunner::frames(long count)
{
    for (long i = 0; i < count && !stopped_; ++i) {
        // The limit is noticed only when another frame is asked for. With a limit of 100 and the
        // driver at frame 100 no step is taken, but commands that need no time still run up to
        // that point.
        if (frameLimit_ && driver_.frameNumber() >= *frameLimit_) {
            stopped_ = true; // --frames or --seconds: the run ends here, passed so far
            return;
        }
        stopped_ = !driver_.step();
    }
}

// False means a control or object was missing and halts the script. Failed expectations and
// screenshots return true, so the commands after them still run.
bool ScriptRunner::runOne(const ScriptCommand& c)
{
    eng::SdlInput& devices = driver_.devices();
    eng::InputEvent e;
    switch (c.op) {
    case Op::Wait:
    case Op::Frames:
        frames(c.count);
        return true;
    case Op::Click:
        if (!touchControl(c, true)) {
            return false;
        }
        // The finger stays down for a frame, so that press and lift do not fall into the same one.
        frames(1);
        // The result can be ignored: the press left a finger under this name, and it lifts even if
        // the click made the control vanish.
        touchControl(c, false);
        frames(1);
        return true;
    case Op::Press:
        if (!touchControl(c, true)) {
            return false;
        }
        frames(1);
        return true;
    case Op::Release:
        if (!touchControl(c, false)) {
            return false;
        }
        frames(1);
        return true;
    // No frame passes for keys, buttons and axes, so several can change together before the next
    // wait.
    case Op::Key:
        e.kind = eng::InputEvent::Kind::Key;
        e.name = eng::SdlInput::inputKeyName(c.name);
        e.held = c.down;
        devices.inject(e);
        return true;
    case Op::Mouse:
        e.kind = eng::InputEvent::Kind::MouseButton;
        e.name = c.name;
        e.held = c.down;
        e.position = driver_.engine().input().pointerPosition();
        devices.inject(e);
        return true;
    case Op::Axis:
        e.kind = eng::InputEvent::Kind::Axis;
        e.name = c.name;
        e.value = static_cast<float>(c.first);
        devices.inject(e);
        return true;
    case Op::Look:
        look(static_cast<float>(c.first), static_cast<float>(c.second));
        return true;
    case Op::Aim: {
        eng::Engine& engine = driver_.engine();
        return aimAt(c, engine.hasScene() ? engine.scene().find(c.name) : nullptr);
    }
    case Op::AimTarget:
        return aimAt(c, livingTarget(driver_.engine(), static_cast<std::size_t>(c.count), c.head));
    case Op::State:
        std::fprintf(out_, "%s\n", dumpState(driver_.engine()).dump().c_str());
        // Flushed so that a tool reading the output gets the line now, not when the buffer fills.
        std::fflush(out_);
        return true;
    case Op::Expect:
        expect(c);
        return true;
    case Op::Screenshot:
        // Running without a window counts as a failed write too.
        if (eng::SdlWindow* window = driver_.window(); !window || !window->saveScreenshot(c.name)) {
            std::fprintf(err_, "sniper: line %d: the screenshot %s could not be written\n", c.line, c.name.c_str());
            writeFailed_ = true;
        }
        return true;
    }
    return true;
}

// A finger goes down on the control's centre, or lifts where it went down.
bool ScriptRunner::touchControl(const ScriptCommand& c, bool down)
{
    eng::Engine& engine = driver_.engine();
    auto* ui = engine.subsystem<eng::UiSystem>();
    eng::Widget* control = ui && engine.hasScene() ? ui->findControl(engine.scene(), c.name) : nullptr;
    if (!control && down) {
        fail(c, fmt::format("no active control is called \"{}\"", c.name));
        return false;
    }
    const auto held = fingers_.find(c.name);
    if (!down && held == fingers_.end()) {
        fail(c, fmt::format("\"{}\" is not held", c.name));
        return false;
    }
    eng::InputEvent e;
    e.kind = eng::InputEvent::Kind::Finger;
    e.held = down;
    if (control) {
        const eng::Rect r = control->screenRect();
        e.position = eng::Vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
        // A finger there would reach whatever lies on top; the script would go on as if it had pressed.
        const eng::Widget* onTop = ui->catcherAt(e.position);
        // Only a press is refused here. A lift skips the test, so a finger can still be let go
        // after its own press opened something over the control.
        if (down && onTop && ui->widgetAt(e.position) != control) {
            fail(c, fmt::format("\"{}\" is covered at its centre by {}", c.name, onTop->gameObject().path()));
            return false;
        }
    } else {
        e.position = engine.input().pointerPosition(); // gone meanwhile: the finger lifts anyway
    }
    if (down) {
        // Pressing a name that is already held sends its old id again; otherwise a new number is
        // taken, and numbers are not reused after a lift.
        e.id = held != fingers_.end() ? held->second : nextFinger_++;
        fingers_[c.name] = e.id;
    } else {
        // The id is read before the erase, which invalidates `held`.
        e.id = held->second;
        fingers_.erase(held);
    }
    driver_.devices().inject(e);
    return true;
}

// The view is set without an injected event, so the recorder is told separately, even when there
// is no view to turn.
void ScriptRunner::look(float yaw, float pitch)
{
    eng::Engine& engine = driver_.engine();
    if (auto* view = engine.hasScene() ? engine.scene().findComponent<eng::SmoothMouseLook>() : nullptr) {
        view->setView(yaw, pitch);
    }
    if (recorder_) {
        recorder_->recordLook(yaw, pitch);
    }
}

// Turns the view so that its forward passes through the object's centre.
bool ScriptRunner::aimAt(const ScriptCommand& c, const eng::GameObject* object)
{
    if (!object) {
        fail(c, c.op == Op::Aim ? fmt::format("no active object is at \"{}\"", c.name)
                                : fmt::format("there is no living target {}", c.count));
        return false;
    }
    eng::Engine& engine = driver_.engine();
    auto* view = engine.scene().findComponent<eng::SmoothMouseLook>();
    if (!view) {
        fail(c, "there is no player's view to turn");
        return false;
    }
    const eng::Transform& eye = view->transform();
    const eng::Vec3 toward = object->transform().position() - eye.position();
    // With eye and object at practically the same point there is no direction to normalize; the
    // view stays and the command passes.
    if (glm::length(toward) < 1e-4f) {
        return true;
    }
    eng::Quat world = eng::lookRotation(glm::normalize(toward));
    // The view's angles are relative to its parent, so the parent's rotation is taken out: under a
    // parent turned 90 degrees, a target at yaw 120 needs yaw 30.
    if (const eng::Transform* parent = eye.parent()) {
        world = glm::inverse(parent->rotation()) * world;
    }
    const eng::Vec3 euler = eng::eulerFromQuat(world);
    // Pitch is passed on signed: 350 becomes -10, while 10 stays 10.
    look(euler.y, euler.x > 180.0f ? euler.x - 360.0f : euler.x);
    return true;
}

void ScriptRunner::expect(const ScriptCommand& c)
{
    const nlohmann::json state = dumpState(driver_.engine());
    const nlohmann::json wanted = valueOf(c.value);
    const nlohmann::json* found = lookUp(state, c.name);
    // An absent value fails whatever the operator, `!=` included.
    if (!found) {
        std::fprintf(err_, "sniper: line %d: expect %s %s %s: nothing is there\n", c.line, c.name.c_str(),
                     c.compare.c_str(), wanted.dump().c_str());
        expectFailed_ = true;
        return;
    }
    if (!compare(*found, c.compare, wanted)) {
        std::fprintf(err_, "sniper: line %d: expect %s %s %s: found %s\n", c.line, c.name.c_str(), c.compare.c_str(),
                     wanted.dump().c_str(), found->dump().c_str());
        expectFailed_ = true;
    }
}

// Only prints the reason; the caller must return false to halt the run.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& why)
{
    std::fprintf(err_, "sniper: line %d: %s\n", c.line, why.c_str());
}

} // namespace app
