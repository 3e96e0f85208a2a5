#include "platform/engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>

#include <fmt/format.h>

namespace eng {

namespace {

std::map<int, Log::Sink>& sinks()
{
    static std::map<int, Log::Sink> all;
    return all;
}

int nextSinkId = 1;

// Lines may come from a worker thread (the start checks the scene files on
// one); a sink sees one line at a time. Recursive, since a sink may log.
std::recursive_mutex& sinkMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

} // namespace

std::string_view logLevelWord(LogLevel level)
{
    switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "info";
}

std::string escapeControlCharacters(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7f) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += fmt::format("\\x{:02x}", u);
        }
    }
    return out;
}

void Log::info(const std::string& text) { write(LogLevel::Info, text); }
void Log::warning(const std::string& text) { write(LogLevel::Warning, text); }
void Log::error(const std::string& text) { write(LogLevel::Error, text); }

void Log::write(LogLevel level, const std::string& text)
{
    const std::string line = escapeControlCharacters(text);
    const std::lock_guard lock(sinkMutex());
    if (sinks().empty()) {
        std::fprintf(stderr, "%s\t%s\n", logLevelWord(level).data(), line.c_str());
        return;
    }
    // A sink may add or remove sinks (a capture going out of scope in a callback);
    // walk a copy so that never invalidates the loop.
    const auto current = sinks();
    for (const auto& [id, sink] : current) {
        sink(level, line);
    }
}

int Log::addSink(Sink sink)
{
    const std::lock_guard lock(sinkMutex());
    const int id = nextSinkId++;
    sinks().emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id)
{
    const std::lock_guard lock(sinkMutex());
    sinks().erase(id);
}

LogCapture::LogCapture()
    : sinkId_(Log::addSink([this](LogLevel level, const std::string& text) {
          lines_.push_back({level, text});
      }))
{
}

LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<std::string> LogCapture::texts() const
{
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& line : lines_) {
        out.push_back(line.text);
    }
    return out;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const
{
    return static_cast<int>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Line& line) { return line.text == text; }));
}

} // namespace eng
