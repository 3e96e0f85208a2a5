#include <emscripten.h>

#include "app/GameApp.h"
#include "app/GameRun.h"
#include "app/WindowedRun.h"

// The page hears that the game has ended, and says so in its place.
EM_JS(void, tellPageGameEnded, (), {
    if (Module.onGameEnded) {
        Module.onGameEnded();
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

void browserFrame(void* arg)
{
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->windowed->step(WindowedRun::Clock::now()) != WindowedRun::Step::Over) {
        return;
    }
    emscripten_cancel_main_loop();
    loop->windowed->finish();
    finishGame(*loop->run, kExitOk);
    delete loop;
    tellPageGameEnded();
}

} // namespace

int playWindowed(std::unique_ptr<GameRun> run)
{
    auto* loop = new BrowserLoop{std::move(run), nullptr};
    // The browser's animation frames wait for the display, as vsync does.
    loop->windowed = std::make_unique<WindowedRun>(*loop->run->driver, loop->run->options, loop->run->start,
                                                   loop->run->recorder.get(), true);
    // Not simulating an endless loop: main() returns, and the runtime stays
    // up for the frames, with nothing on a stack that is gone.
    emscripten_set_main_loop_arg(browserFrame, loop, 0, false);
    return kExitOk;
}

} // namespace app
