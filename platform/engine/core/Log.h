#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Debug is for lines written every frame or so: the log file keeps them, the
// terminal shows them only when asked to.
enum class LogLevel { Debug, Info, Warning, Error };

// The word a log file writes in front of each line.
std::string_view logLevelWord(LogLevel level);

// `text` with every control character written as an escape ("\n", "\t",
// "\x1b"): a log line stays one line, whatever scene data or a file name
// puts in it, so nothing can forge an entry or drive the terminal.
std::string escapeControlCharacters(std::string_view text);

// The game's one debug log. Lines go to every installed sink, their control
// characters escaped; with none installed they go to standard error. Tests
// install a sink to capture the exact texts. Without a sink, debug lines are
// dropped rather than flood the terminal.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void debug(const std::string& text);
    static void info(const std::string& text);
    static void warning(const std::string& text);
    static void error(const std::string& text);
    static void write(LogLevel level, const std::string& text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

// Captures every line written while it lives; for tests.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
        bool operator==(const Line&) const = default;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sinkId_;
};

} // namespace eng
