#include "platform/engine/backend/os/UrlOpener.h"

#include <algorithm>
#include <cctype>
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

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(),
                                                      [&](char a, char b) { return lower(a) == lower(b); });
}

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

bool isWebAddress(std::string_view url)
{
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    return clean && !host.empty() && host.front() != '@' && host.front() != ':';
}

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
