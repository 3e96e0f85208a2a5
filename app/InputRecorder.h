#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayFile.h"

namespace app {

class FrameDriver;

// Writes down a run as it happens: every event the driver's devices see,
// every look a tool sets, and each frame's length when it is not 1/60 s,
// all against the frame they came before. With a file it writes each line
// as it comes, so a run that crashes leaves its recording behind.
class InputRecorder {
public:
    // `start` holds the run's start: seed, scene, level, ads, settings.
    InputRecorder(FrameDriver& driver, ReplayFile start);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Throws ReplayFile::Error when the file cannot be written.
    void streamTo(const std::filesystem::path& file);
    // Empty while every line so far reached the stream's file; else why one did not.
    const std::string& streamProblem() const { return streamProblem_; }
    void recordLook(float yaw, float pitch);
    // Where the part of interest begins: the next frame.
    void markFrom();
    bool marked() const { return marked_; }
    // Ends the stream with the frame count; false when the file could not be
    // written whole (streamProblem() says why). And writes the whole run to `file`.
    bool finish();
    void save(const std::filesystem::path& file);

private:
    void add(ReplayFile::Event event);
    // Writes and flushes a piece of the stream, noting the first failure.
    void write(const std::string& text);

    FrameDriver& driver_;
    ReplayFile replay_;
    std::ofstream stream_;
    std::filesystem::path streamFile_;
    std::string streamProblem_;
    bool marked_ = false;
    bool finished_ = false;
};

} // namespace app
