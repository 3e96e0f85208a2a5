#pragma once

#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/InputRecorder.h"
#include "app/LogFile.h"
#include "app/ReplayFile.h"
#include "app/ScriptParser.h"
#include "platform/engine/backend/sdl/SdlWindow.h"
#include "platform/engine/core/Engine.h"

namespace app {

// Everything one run of the game holds, in the order it is made: it is
// unmade in reverse, the recorder before the driver, the engine before its
// window. A browser's frames outlive the call that set the run up, so the
// run is one object that its loop can own.
struct GameRun {
    explicit GameRun(const Options& given) : options(given), console(options.verbose) {}

    Options options;
    ConsoleLog console;
    std::unique_ptr<LogFile> logFile;
    std::optional<ReplayFile> replay;
    ScriptParser::Result script;
    std::unique_ptr<eng::SdlWindow> window;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<FrameDriver> driver;
    ReplayFile start;
    std::unique_ptr<InputRecorder> recorder;
};

} // namespace app
