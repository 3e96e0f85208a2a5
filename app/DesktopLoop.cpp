/*
 * Plays a windowed run to its end on the calling thread: step a frame, sleep until the next is
 * due, and once the run is over close it down and return its exit status.
 */
#include <chrono>
#include <thread>

#include "app/GameApp.h"
#include "app/GameRun.h"
#include "app/WindowedRun.h"

namespace app {

namespace {

// While paused, look for the focus coming back now and then without spinning.
constexpr auto kPausedPoll = std::chrono::milliseconds(50);

} // namespace

int playWindowed(std::unique_ptr<GameRun> run)
{
    WindowedRun windowed(*run->driver, run->options, run->start, run->recorder.get(), run->window->vsynced());
    for (;;) {
        const WindowedRun::Step step = windowed.step(WindowedRun::Clock::now());
        if (step == WindowedRun::Step::Over) {
            break;
        }
        if (step == WindowedRun::Step::Paused) {
            std::this_thread::sleep_for(kPausedPoll);
        } else {
            // The clock is read again after the step, so the time the frame took comes off the
            // sleep.
            std::this_thread::sleep_until(windowed.wakeAfter(WindowedRun::Clock::now()));
        }
    }
    const bool saved = windowed.finish();
    return finishGame(*run, saved ? kExitOk : kExitFailure);
}

} // namespace app
