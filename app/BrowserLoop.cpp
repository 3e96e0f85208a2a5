#include <string>

#include <emscripten.h>
#include <fmt/format.h>

#include "app/GameApp.h"
#include "app/GameRun.h"
#include "app/StateDump.h"
#include "app/WindowedRun.h"
#include "platform/engine/ui/UiSystem.h"
#include "platform/engine/ui/Widget.h"

// The page hears that the game has ended, and says so in its place.
EM_JS(void, tellPageGameEnded, (), {
    if (Module.onGameEnded) {
        Module.onGameEnded();
    }
});

// The moment the first frame is on the screen, for the page's start-up figure.
EM_JS(void, tellPageFirstFrame, (), {
    if (Module.onFirstFrame) {
        Module.onFirstFrame();
    }
});

namespace app {

namespace {

// The run and its window's frames, owned by the browser's loop from the
// moment main() hands them over until the game ends.
struct BrowserLoop {
    std::unique_ptr<GameRun> run;
    std::unique_ptr<WindowedRun> windowed;
};

BrowserLoop* running = nullptr;
bool firstFrameShown = false;

void browserFrame(void* arg)
{
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->windowed->step(WindowedRun::Clock::now()) != WindowedRun::Step::Over) {
        if (!firstFrameShown && loop->run->driver->drewLastFrame()) {
            firstFrameShown = true;
            tellPageFirstFrame();
        }
        return;
    }
    running = nullptr;
    emscripten_cancel_main_loop();
    const bool saved = loop->windowed->finish();
    finishGame(*loop->run, saved ? kExitOk : kExitFailure);
    delete loop;
    tellPageGameEnded();
}

} // namespace

int playWindowed(std::unique_ptr<GameRun> run)
{
    auto* loop = new BrowserLoop{std::move(run), nullptr};
    running = loop;
    // The browser's animation frames wait for the display, as vsync does.
    loop->windowed = std::make_unique<WindowedRun>(*loop->run->driver, loop->run->options, loop->run->start,
                                                   loop->run->recorder.get(), true);
    // Not simulating an endless loop: main() returns, and the runtime stays
    // up for the frames, with nothing on a stack that is gone.
    emscripten_set_main_loop_arg(browserFrame, loop, 0, false);
    return kExitOk;
}

} // namespace app

// What the page may ask of the running game, for tools and the browser
// tests, which tap controls where a player would: the state dump, and a
// control's place on the canvas, in its pixels. Both only read.
extern "C" {

// The state dump of the desktop's --dump-state, as JSON text.
EMSCRIPTEN_KEEPALIVE const char* sniper_state()
{
    static std::string dump;
    dump = app::running ? app::dumpState(*app::running->run->engine).dump() : std::string("null");
    return dump.c_str();
}

// {"x":..,"y":..,"width":..,"height":..} of the active control of that name or path, or "null".
EMSCRIPTEN_KEEPALIVE const char* sniper_control_rect(const char* nameOrPath)
{
    static std::string answer;
    answer = "null";
    eng::Engine* engine = app::running ? app::running->run->engine.get() : nullptr;
    auto* ui = engine ? engine->subsystem<eng::UiSystem>() : nullptr;
    eng::Widget* control = ui && engine->hasScene() ? ui->findControl(engine->scene(), nameOrPath) : nullptr;
    if (control) {
        const eng::Rect r = control->screenRect();
        answer = fmt::format(R"({{"x":{},"y":{},"width":{},"height":{}}})", r.x, r.y, r.width, r.height);
    }
    return answer.c_str();
}

} // extern "C"
