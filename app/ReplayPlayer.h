#pragma once

namespace app {

class FrameDriver;
class ReplayFile;

// Plays a recording back: before each frame, the events recorded for it go
// into the driver's devices (and the recorded looks onto the view) in their
// order, and the frame lasts as long as it did. Stops at the recorded end,
// or after the last event when the recording was cut short.
void playReplay(FrameDriver& driver, const ReplayFile& replay);

} // namespace app
