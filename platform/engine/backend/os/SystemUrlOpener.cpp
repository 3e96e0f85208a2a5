#include "platform/engine/backend/os/SystemUrlOpener.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include <fmt/format.h>

#include "platform/engine/core/Log.h"

extern char** environ;

namespace eng {

namespace {

// The opener hands the address on and ends at once, or lives as long as the
// browser it became; either way a thread of its own waits for it, so the
// game's frames never do.
void reapWhenDone(pid_t pid)
{
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

bool SystemUrlOpener::open(const std::string& url)
{
    if (!isWebAddress(url)) {
        Log::error(fmt::format("not opening \"{}\": only http and https addresses are opened", url));
        return false;
    }
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error(fmt::format("could not open {}: {}", url, std::strerror(rc)));
        return false;
    }
    reapWhenDone(pid);
    Log::info(fmt::format("opened {}", url));
    return true;
}

} // namespace eng
