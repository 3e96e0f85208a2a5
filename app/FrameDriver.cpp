/*
 * Carries one frame from input to screen: pump hands the waiting events to the engine, frame runs
 * it and, with a window, presents the picture. Without a window the driver owns its own input
 * devices, and pump publishes what was injected there.
 */
#include "app/FrameDriver.h"

#include "platform/engine/core/Engine.h"
#include "platform/engine/backend/sdl/SdlInput.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/engine/render/Renderer.h"

namespace app {

FrameDriver::FrameDriver(eng::Engine& engine, eng::SdlWindow* window) : engine_(engine), window_(window)
{
    if (!window_) {
        headlessDevices_ = std::make_unique<eng::SdlInput>();
    }
}

FrameDriver::~FrameDriver() = default;

eng::SdlInput& FrameDriver::devices() { return window_ ? window_->devices() : *headlessDevices_; }

bool FrameDriver::pump(float delta)
{
    if (window_) {
        return window_->pumpEvents(engine_.input(), delta);
    }
    headlessDevices_->publish(engine_.input(), delta);
    return true;
}

void FrameDriver::frame(float delta)
{
    // Told before the count goes up, so the observer sees the same number as the events pumped for
    // this frame.
    if (frameObserver_) {
        frameObserver_(frame_, delta);
    }
    // A renderer is kept here only when there is a window, so window_ needs no test of its own.
    if (stillFrameRenderer_ && window_->takeRedrawRequest()) {
        stillFrameRenderer_->redrawNext();
    }
    engine_.frame(delta);
    ++frame_;
    if (window_) {
        // A frame not drawn is not shown either: the window keeps the last one.
        drewLastFrame_ = !stillFrameRenderer_ || stillFrameRenderer_->drewLastFrame();
        if (drewLastFrame_) {
            window_->present();
        }
    } else if (followsCapture_) {
        // Counts for the events of the next frame, and is recorded against it.
        headlessDevices_->setPointerCaptured(engine_.input().cursorLocked());
    }
}

void FrameDriver::setSkipsStillFrames(bool skips)
{
    eng::Renderer* renderer = window_ ? engine_.subsystem<eng::Renderer>() : nullptr;
    if (renderer) {
        renderer->setSkipsStillFrames(skips);
        // The first frame after the switch is drawn in full, whichever way it was switched.
        renderer->redrawNext();
    }
    stillFrameRenderer_ = skips ? renderer : nullptr;
}

void FrameDriver::redrawNext()
{
    if (stillFrameRenderer_) {
        stillFrameRenderer_->redrawNext();
    }
}

bool FrameDriver::step(float delta)
{
    // A quit already asked for ends the run before another frame; one asked for during the frame
    // is caught below.
    if (!pump(delta) || engine_.quitRequested()) {
        return false;
    }
    frame(delta);
    return !engine_.quitRequested();
}

} // namespace app
