/*
 * Feeds the engine's log to a file or to standard error through a sink that lives exactly as long
 * as its object.
 */
#include "app/LogFile.h"

#include <cstdio>
#include <stdexcept>

#include "platform/engine/core/Log.h"

namespace app {

LogFile::LogFile(const std::filesystem::path& path) : out_(path, std::ios::out | std::ios::trunc)
{
    // Throwing before addSink leaves no sink behind, for the destructor of a half-built object
    // never runs.
    if (!out_) {
        throw std::runtime_error("cannot write the log file " + path.string());
    }
    sinkId_ = eng::Log::addSink([this](eng::LogLevel level, const std::string& text) {
        out_ << eng::logLevelWord(level) << '\t' << text << '\n';
        out_.flush(); // a crash must not lose the lines that explain it
    });
}

// The sink holds `this`, so it goes first; out_ is destroyed after this body.
LogFile::~LogFile() { eng::Log::removeSink(sinkId_); }

ConsoleLog::ConsoleLog(bool verbose)
    : sinkId_(eng::Log::addSink([verbose](eng::LogLevel level, const std::string& text) {
          if (level == eng::LogLevel::Debug && !verbose) {
              return;
          }
          std::fprintf(stderr, "%s\t%s\n", eng::logLevelWord(level).data(), text.c_str());
      }))
{
}

ConsoleLog::~ConsoleLog() { eng::Log::removeSink(sinkId_); }

} // namespace app
