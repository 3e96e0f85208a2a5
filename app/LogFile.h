#pragma once

#include <filesystem>
#include <fstream>

namespace app {

// Copies every log line into a file: the level word, a tab, the exact text.
class LogFile {
public:
    // Throws std::runtime_error when the file cannot be opened.
    explicit LogFile(const std::filesystem::path& path);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

private:
    std::ofstream out_;
    int sinkId_;
};

// Prints log lines on standard error, in the same form. Debug lines only
// when verbose: some are written every frame.
class ConsoleLog {
public:
    explicit ConsoleLog(bool verbose = false);
    ~ConsoleLog();
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

private:
    int sinkId_;
};

} // namespace app
