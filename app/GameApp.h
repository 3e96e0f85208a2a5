#pragma once

#include "app/CommandLine.h"

namespace app {

// Exit statuses of `sniper`.
enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitSceneData = 3, kExitExpectFailed = 4 };

// One run of the game as the options ask: set up the engine, load the first
// scene, run frames until the limit, a quit or the script's end (or play a
// recording back), and report.
int runGame(const Options& options);

} // namespace app
