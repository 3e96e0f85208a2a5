#pragma once

#include "app/CommandLine.h"

namespace eng {
class DesktopWindow;
class Engine;
} // namespace eng

namespace app {

// Runs frames in the window with the real frame time until the window is
// closed, the game quits or a --frames / --seconds limit is reached. While
// the window has no focus the game stands still. F12 writes a screenshot
// into the current folder; --screenshot writes one of the last frame at exit.
void runWindowed(eng::Engine& engine, eng::DesktopWindow& window, const Options& options);

} // namespace app
