/*
 * Drives a FrameDriver through a recording. Each step feeds in the events whose number equals
 * frame_, then runs one frame with the recorded or the fixed length; next_ only moves forward, so
 * no event is applied twice.
 */
#include "app/ReplayPlayer.h"

#include "app/FrameDriver.h"
#include "app/ReplayFile.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/fps_kit/SmoothMouseLook.h"

namespace app {

namespace {

long endOf(const ReplayFile& replay)
{
    if (replay.end) {
        return *replay.end;
    }
    // An event belongs before its frame, so that frame must still run: a last event at 9 makes 10
    // frames.
    return replay.events.empty() ? 0 : replay.events.back().frame + 1;
}

void applyLook(eng::Engine& engine, float yaw, float pitch)
{
    if (auto* view = engine.hasScene() ? engine.scene().findComponent<eng::SmoothMouseLook>() : nullptr) {
        view->setView(yaw, pitch);
    }
}

} // namespace

ReplayPlayer::ReplayPlayer(FrameDriver& driver, const ReplayFile& replay)
    : driver_(driver), replay_(replay), end_(endOf(replay))
{
    driver_.setFollowsCapture(false);
}

float ReplayPlayer::applyEvents()
{
    using Kind = ReplayFile::Event::Kind;
    float delta = FrameDriver::kFixedFrame;
    // Relies on the events being in frame order, which the parser enforces.
    for (; next_ < replay_.events.size() && replay_.events[next_].frame == frame_; ++next_) {
        const ReplayFile::Event& e = replay_.events[next_];
        switch (e.kind) {
        case Kind::Input:
            driver_.devices().inject(e.input);
            break;
        case Kind::Look:
            applyLook(driver_.engine(), e.yaw, e.pitch);
            break;
        case Kind::Delta:
            delta = e.delta;
            break;
        }
    }
    return delta;
}

bool ReplayPlayer::step()
{
    if (stopped_ || frame_ >= end_) {
        return false;
    }
    const float delta = applyEvents();
    // Counted before the frame runs, so afterwards frame_ is the number of frames played and
    // matches events recorded after the last one.
    ++frame_;
    stopped_ = !driver_.step(delta);
    return !stopped_ && frame_ < end_;
}

void ReplayPlayer::playToEnd(std::optional<long> limit)
{
    while ((!limit || frame_ < *limit) && step()) {
    }
    if (limit && frame_ >= *limit && frame_ < end_) {
        return; // cut short on purpose: what came after the limit is not part of it
    }
    // What a script did after its last frame (a look before the dump) is part of its end.
    if (!stopped_) {
        // Here frame_ has reached end_, so this applies the events numbered like the end itself.
        applyEvents();
    }
}

} // namespace app
