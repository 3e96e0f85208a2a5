#pragma once

#include <memory>

#include "app/CommandLine.h"

namespace app {

struct GameRun;

// Exit statuses of `sniper`.
enum ExitStatus { kExitOk = 0, kExitFailure = 1, kExitUsage = 2, kExitSceneData = 3, kExitExpectFailed = 4 };

// One run of the game as the options ask: set up the engine, load the first
// scene, run frames until the limit, a quit or the script's end (or play a
// recording back), and report. In a browser a windowed run goes on after
// this returns, in the page's frames.
int runGame(const Options& options);

// What every run does at its end: the recording's end and the state dump.
int finishGame(GameRun& run, int status);

// Plays a run in its window until it ends, then finishes it. On the desktop
// a loop of its own (DesktopLoop.cpp); in a browser the page's animation
// frames drive it (BrowserLoop.cpp), and this returns at once.
int playWindowed(std::unique_ptr<GameRun> run);

} // namespace app
