#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/input/InputEvent.h"

namespace app {

// A recorded run: how it started and every input event with the number of
// the frame it came before, in a small line-based text format:
//
//   sniper-replay 1
//   build 0.1.0-1a2b3c4
//   seed 1234
//   scene GamePlay
//   level 4
//   ads ready
//   window 1280 720
//   setting totalCoins 500
//   frame 12 key w down
//   frame 30 finger 0 0x1.4p+9 0x1.68p+8 down
//   frame 40 look 0x1.ep+4 -0x1.4p+2
//   frame 41 delta 0x1.1111p-6
//   from 0
//   end 600
//
// Numbers that must come back exactly are written as hexadecimal floats.
// A frame without a delta line lasted 1/60 s. `from` marks where the part of
// interest began (F9 in a window); `end` is how many frames the run lasted.
class ReplayFile {
public:
    static constexpr int kFormat = 1;
    // An hour of play with the mouse moving every frame takes about 15 MB.
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;

    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    struct Event {
        enum class Kind { Input, Look, Delta };
        long frame = 0;
        Kind kind = Kind::Input;
        eng::InputEvent input;
        float yaw = 0, pitch = 0; // look
        float delta = 0;
    };

    int format = kFormat;
    std::string build;
    std::uint32_t seed = 0;
    std::string scene;
    std::optional<std::int32_t> level;
    std::string ads = "ready";
    int windowWidth = 1280, windowHeight = 720;
    std::map<std::string, std::int32_t> settings;
    std::vector<Event> events;
    long from = 0;
    std::optional<long> end;

    // This program's build, as recordings name it.
    static std::string thisBuild();

    std::string headerText() const;
    static std::string eventLine(const Event& event);
    std::string text() const;

    // Throws Error naming the line for a faulty file (a number out of its
    // range, events out of frame order, no end line), and for a recording of
    // another build or format version.
    static ReplayFile parse(const std::string& text);
    // The same checks but the build's: for tools that only read a recording.
    static ReplayFile parseAnyBuild(const std::string& text);
    static ReplayFile read(const std::filesystem::path& file);
};

} // namespace app
