/*
 * Runs Ninja as a child process to print its dependency log, then turns the text into records of
 * an object and its inputs. read checks that a log exists, hands the text to parse and refuses an
 * empty result; parse itself starts no process and works from the text and the build folder. Input
 * paths go through one resolver per parse, so that links and relative spellings of a file come out
 * as the same path.
 */
#include "tests/layers/BuildRecord.h"

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace layers {

namespace {

// Runs `ninja -C dir -t deps` with an argument list and returns what it printed.
std::string ninjaDeps(const std::filesystem::path& ninja, const std::filesystem::path& buildDir)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
    }
    // The child's standard output becomes the pipe's write end; it drops the read end, which only
    // this side uses.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::string program = ninja.string(), dash = "-C", dir = buildDir.string(), tool = "-t", deps = "deps";
    char* argv[] = {program.data(), dash.data(), dir.data(), tool.data(), deps.data(), nullptr};
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // posix_spawnp returns its error number and does not promise to set errno, hence strerror(rc).
    if (rc != 0) {
        ::close(pipeEnds[0]);
        throw std::runtime_error("cannot run " + program + ": " + std::strerror(rc));
    }
    std::string text;
    char buffer[1 << 16];
    // Read to the end before waiting: Ninja would block on a full pipe, and waitpid would then
    // never return. The end comes only once every write end is closed, so our own copy had to be
    // closed first.
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " -t deps failed in " + dir);
    }
    return text;
}

// Many objects share most of their headers: each path is resolved once.
class PathResolver {
public:
    explicit PathResolver(std::filesystem::path base) : base_(std::move(base)) {}

    const std::filesystem::path& operator()(const std::string& written)
    {
        // The map owns the paths and a rehash leaves its elements in place, so a returned
        // reference lasts as long as the resolver.
        auto [at, added] = resolved_.try_emplace(written);
        if (added) {
            std::filesystem::path path(written);
            if (path.is_relative()) {
                path = base_ / path;
            }
            std::error_code ec;
            std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
            // If the links cannot be followed, the path is only tidied as text: "/b/x/../a.h"
            // becomes "/b/a.h".
            at->second = ec ? path.lexically_normal() : real;
        }
        return at->second;
    }

private:
    std::filesystem::path base_;
    std::unordered_map<std::string, std::filesystem::path> resolved_;
};

} // namespace

BuildRecord BuildRecord::read(const std::filesystem::path& ninja, const std::filesystem::path& buildDir)
{
    if (!std::filesystem::exists(buildDir / ".ninja_deps")) {
        throw std::runtime_error("no build record (.ninja_deps) in " + buildDir.string() +
                                 ": build it with Ninja first, then check");
    }
    BuildRecord record = parse(ninjaDeps(ninja, buildDir), buildDir);
    if (record.objects_.empty()) {
        throw std::runtime_error("the build record in " + buildDir.string() +
                                 " is empty: build it with Ninja first, then check");
    }
    return record;
}

BuildRecord BuildRecord::parse(const std::string& text, const std::filesystem::path& buildDir)
{
    std::error_code ec;
    PathResolver resolve(std::filesystem::weakly_canonical(buildDir, ec));
    BuildRecord record;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            continue;
        }
        if (line.front() != ' ') {
            // "out.o: #deps 257, deps mtime 1798913906731852236 (VALID)"
            ObjectRecord object;
            object.output = line.substr(0, line.find(": #deps"));
            // The log keeps what it once knew of files the build has since
            // dropped (a moved or removed source) until Ninja compacts it.
            object.gone = !std::filesystem::exists(std::filesystem::path(object.output).is_absolute()
                                                       ? std::filesystem::path(object.output)
                                                       : buildDir / object.output);
            object.stale = line.find("(VALID)") == std::string::npos;
            record.objects_.push_back(std::move(object));
        } else if (!record.objects_.empty()) {
            // An indented line such as "    ../game/A.h" is an input of the latest object; its
            // spaces are cut before it is resolved against the build folder.
            record.objects_.back().inputs.push_back(resolve(line.substr(line.find_first_not_of(' '))));
        }
    }
    // Dropped only now: skipping a gone object at its header line would have given its input lines
    // to the object before it.
    std::erase_if(record.objects_, [](const ObjectRecord& o) { return o.gone; });
    return record;
}

} // namespace layers
