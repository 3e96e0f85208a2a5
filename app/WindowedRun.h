#pragma once

#include "app/CommandLine.h"

namespace app {

class FrameDriver;
class InputRecorder;
class ReplayFile;

// Runs frames in the window with the real frame time until the window is
// closed, the game quits or a --frames / --seconds limit is reached. While
// the window has no focus the game stands still. Frames that would look
// like the last one drawn are worked out but not drawn (FrameDriver), and
// frames are paced to 60 a second unless vsync paces them. F12 writes a screenshot
// into the current folder; --screenshot writes one of the last frame at exit.
// F9 starts a recording and F9 again saves it into the data folder: the run
// is written down from its first frame, so the file replays, with the point
// F9 was pressed marked. `recorder` is --record's, or null. False when the
// screenshot asked for at exit could not be written.
bool runWindowed(FrameDriver& driver, const Options& options, const ReplayFile& start, InputRecorder* recorder);

} // namespace app
