#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/audio/AudioVoice.h"

namespace eng {

// Plays the sound system's voices through OpenAL Soft. It holds no playback
// state of its own that matters: every update brings the device in line with
// the voices it is given.
class OpenAlRenderer {
public:
    // Empty when no device (or no context on it) opens.
    static std::unique_ptr<OpenAlRenderer> openDevice(const std::string& name);
    // A device that renders into memory only when asked, exactly and repeatably.
    static std::unique_ptr<OpenAlRenderer> openLoopback(int sampleRate);

    ~OpenAlRenderer();
    OpenAlRenderer(const OpenAlRenderer&) = delete;
    OpenAlRenderer& operator=(const OpenAlRenderer&) = delete;

    void update(const std::vector<AudioVoice>& voices, bool paused);
    // Interleaved stereo; empty unless this is a loopback device.
    std::vector<float> renderLoopback(int frames);

private:
    struct Impl;
    explicit OpenAlRenderer(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
};

} // namespace eng
