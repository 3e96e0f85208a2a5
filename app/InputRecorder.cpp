/*
 * Records a run as events stamped with frame numbers, kept in memory and, once streamTo has been
 * called, also written to a file line by line. The driver's two observers feed it, one for input
 * and one for frame lengths, and looks are added by call. All of them pass through add, so the
 * file and the memory hold the same events in the same order.
 */
#include "app/InputRecorder.h"

#include <fmt/format.h>

#include "app/FrameDriver.h"
#include "platform/engine/backend/sdl/SdlInput.h"

namespace app {

InputRecorder::InputRecorder(FrameDriver& driver, ReplayFile start) : driver_(driver), replay_(std::move(start))
{
    driver_.devices().setObserver([this](const eng::InputEvent& input) {
        ReplayFile::Event e;
        e.input = input;
        add(std::move(e));
    });
    driver_.setFrameObserver([this](long frame, float delta) {
        // Only lengths other than the fixed one are kept: a frame of 0.016667 s is recorded, one
        // of exactly 1/60 is not.
        if (delta != FrameDriver::kFixedFrame) {
            ReplayFile::Event e;
            e.kind = ReplayFile::Event::Kind::Delta;
            e.frame = frame;
            e.delta = delta;
            add(std::move(e));
        }
    });
}

InputRecorder::~InputRecorder()
{
    // Both observers hold this object's address, so they are taken off here, and the driver must
    // still be alive.
    driver_.devices().setObserver(nullptr);
    driver_.setFrameObserver(nullptr);
}

void InputRecorder::streamTo(const std::filesystem::path& file)
{
    stream_.open(file, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!stream_) {
        throw ReplayFile::Error("cannot write the recording " + file.string());
    }
    streamFile_ = file;
    // Events that came before the file was opened go in right behind the header, so it misses
    // none.
    std::string text = replay_.headerText();
    for (const ReplayFile::Event& e : replay_.events) {
        text += ReplayFile::eventLine(e);
    }
    write(text);
    if (!streamProblem_.empty()) {
        throw ReplayFile::Error(streamProblem_);
    }
}

void InputRecorder::write(const std::string& text)
{
    if (!streamProblem_.empty()) {
        return; // the file is already short of a line; the run is reported at its end
    }
    stream_ << text;
    stream_.flush(); // a crash must not lose the input that led to it
    if (!stream_) {
        streamProblem_ = "cannot write the recording " + streamFile_.string() + " (the disk may be full)";
    }
}

void InputRecorder::add(ReplayFile::Event event)
{
    // A Delta brings its frame number from the observer; everything else belongs to the frame that
    // comes next.
    if (event.kind != ReplayFile::Event::Kind::Delta) {
        event.frame = driver_.frameNumber();
    }
    if (stream_.is_open()) {
        write(ReplayFile::eventLine(event));
    }
    replay_.events.push_back(std::move(event));
}

void InputRecorder::recordLook(float yaw, float pitch)
{
    ReplayFile::Event e;
    e.kind = ReplayFile::Event::Kind::Look;
    e.yaw = yaw;
    e.pitch = pitch;
    add(std::move(e));
}

void InputRecorder::markFrom()
{
    replay_.from = driver_.frameNumber();
    marked_ = true;
}

bool InputRecorder::finish()
{
    // A second call writes nothing and gives the stream's result again.
    if (finished_) {
        return streamProblem_.empty();
    }
    finished_ = true;
    // The number of the next frame is also the count of frames run: after frames 0 to 99 the end
    // is 100.
    replay_.end = driver_.frameNumber();
    if (stream_.is_open()) {
        write(fmt::format("from {}\nend {}\n", replay_.from, *replay_.end));
        stream_.close();
        if (!stream_ && streamProblem_.empty()) {
            streamProblem_ = "cannot write the recording " + streamFile_.string();
        }
    }
    return streamProblem_.empty();
}

void InputRecorder::save(const std::filesystem::path& file)
{
    replay_.end = driver_.frameNumber();
    std::ofstream out(file, std::ios::out | std::ios::trunc | std::ios::binary);
    out << replay_.text();
    // Closed before the test, since buffered text may fail only when it is flushed.
    out.close();
    if (!out) {
        throw ReplayFile::Error("cannot write the recording " + file.string());
    }
}

} // namespace app
