#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptCommand.h"

namespace eng {
class GameObject;
}

namespace app {

class FrameDriver;
class InputRecorder;

// Runs a checked script against the running game through the desktop's
// input path: controls are pressed by a finger on their centre, keys and
// buttons go in as a device reports them, and time passes only in frames.
class ScriptRunner {
public:
    enum Outcome { kPassed = 0, kWriteFailed = 1, kMissing = 2, kExpectFailed = 4 };

    ScriptRunner(FrameDriver& driver, InputRecorder* recorder, std::FILE* out, std::FILE* err);

    // Runs every command; a missing control or object stops at once.
    Outcome run(const std::vector<ScriptCommand>& commands);
    // Stops the run before frame `frames` (--frames, --seconds); what ran so far decides the outcome.
    void setFrameLimit(std::optional<long> frames) { frameLimit_ = frames; }

private:
    bool runOne(const ScriptCommand& c);
    void frames(long count);
    bool touchControl(const ScriptCommand& c, bool down);
    void look(float yaw, float pitch);
    bool aimAt(const ScriptCommand& c, const eng::GameObject* object);
    void expect(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& why);

    FrameDriver& driver_;
    InputRecorder* recorder_;
    std::FILE* out_;
    std::FILE* err_;
    // Fingers holding controls, by control name; each press takes a finger of its own.
    std::map<std::string, int> fingers_;
    int nextFinger_ = 0;
    bool expectFailed_ = false;
    bool writeFailed_ = false; // a screenshot: the run goes on, and fails at its end
    bool stopped_ = false;
    std::optional<long> frameLimit_;
};

} // namespace app
