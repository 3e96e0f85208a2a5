// Kills a process that saves stored settings as fast as it can, at a random
// moment, again and again, and checks after every kill what a player would
// find on the next start: a whole file that holds every save acknowledged
// before the kill, with the two values of each save together, a whole
// backup, a free data folder and no warning.
//
//     kill_nine_harness [kills]      (scripts/kill9; 1,000 kills by default)

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/storage/Settings.h"

namespace {

namespace fs = std::filesystem;

// The two values of one save: a purchase takes coins and gives a gun at once.
constexpr const char* kSaves = "saves";
constexpr const char* kCoins = "coins";
constexpr std::int32_t kAllCoins = 1'000'000'000;
// After its first save the saver is killed within this time: a save takes
// a few milliseconds (two files, each flushed and renamed), so a kill lands
// anywhere in the first few saves.
constexpr int kLongestWaitMicroseconds = 15'000;

struct Tally {
    // The highest save acknowledged so far, and the one the file held after the last kill.
    std::int32_t acked = 0;
    std::int32_t held = 0;
    int kills = 0;
    long acknowledged = 0;
    int torn = 0;
    int lost = 0;
    int apart = 0;
    int warned = 0;
};

// Saves forever; after each save reports its number down the pipe.
[[noreturn]] void saveUntilKilled(const fs::path& folder, int acks)
{
    auto settings = eng::Settings::openInFolder(folder);
    for (std::int32_t n = settings->getInt(kSaves) + 1;; ++n) {
        if (settings->setInts({{kSaves, n}, {kCoins, kAllCoins - n}})) {
            if (::write(acks, &n, sizeof n) != sizeof n) {
                std::_Exit(2);
            }
        }
    }
}

// The highest save the killed process acknowledged, if any.
std::optional<std::int32_t> lastAcknowledged(int acks, std::optional<std::int32_t> last, long& count)
{
    std::int32_t n = 0;
    while (::read(acks, &n, sizeof n) == sizeof n) {
        last = n;
        ++count;
    }
    return last;
}

std::optional<nlohmann::json> wholeFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains(kSaves) || !doc.contains(kCoins)) {
        return std::nullopt;
    }
    return doc;
}

// What the next start finds, against what was acknowledged before the kill.
void check(const fs::path& folder, std::optional<std::int32_t> acked, int kill, Tally& tally)
{
    tally.acked = std::max(tally.acked, acked.value_or(0));
    // The file never goes back, and the save in flight may have landed too.
    const std::int32_t least = std::max(tally.acked, tally.held);
    // The backup follows the file: it holds every acknowledged save, and
    // may lag by the one in flight.
    const std::int32_t backupLeast = tally.acked;
    for (const char* name : {eng::Settings::kFileName, eng::Settings::kBackupName}) {
        const bool main = name == std::string(eng::Settings::kFileName);
        const auto doc = wholeFile(folder / name);
        if (!doc) {
            // Before the first save there is no file at all, and before the
            // first acknowledged one there may be no backup yet.
            if (fs::exists(folder / name) || (main ? least : backupLeast) > 0) {
                ++tally.torn;
                std::printf("kill %d: %s is not whole\n", kill, name);
            }
            continue;
        }
        const auto saves = (*doc)[kSaves].get<std::int64_t>();
        if (saves < (main ? least : backupLeast) || saves > least + 1) {
            ++tally.lost;
            std::printf("kill %d: %s holds save %lld; %d were acknowledged, %d held before\n", kill, name,
                        static_cast<long long>(saves), tally.acked, tally.held);
        }
        if ((*doc)[kCoins].get<std::int64_t>() != kAllCoins - saves) {
            ++tally.apart;
            std::printf("kill %d: %s holds the two values of different saves\n", kill, name);
        }
    }
    eng::LogCapture log;
    auto reopened = eng::Settings::openInFolder(folder);
    if (!log.lines().empty() || reopened->readOnly() || reopened->getInt(kSaves) < least) {
        ++tally.warned;
        std::printf("kill %d: the next start %s\n", kill,
                    log.lines().empty() ? "lost a save" : log.lines().front().text.c_str());
    }
    tally.held = reopened->getInt(kSaves);
}

void killOnce(const fs::path& folder, int kill, std::mt19937& random, Tally& tally)
{
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    const pid_t saver = ::fork();
    if (saver == 0) {
        ::close(pipeEnds[0]);
        saveUntilKilled(folder, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    // Killed while it saves, not while it starts: once it has saved once.
    std::optional<std::int32_t> first;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    std::int32_t n = 0;
    if (::poll(&ready, 1, 10'000) == 1 && ::read(pipeEnds[0], &n, sizeof n) == sizeof n) {
        first = n;
        ++tally.acknowledged;
    }
    std::uniform_int_distribution<int> wait(0, kLongestWaitMicroseconds);
    std::this_thread::sleep_for(std::chrono::microseconds(wait(random)));
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    const auto acked = lastAcknowledged(pipeEnds[0], first, tally.acknowledged);
    ::close(pipeEnds[0]);
    ++tally.kills;
    check(folder, acked, kill, tally);
}

} // namespace

int main(int argc, char** argv)
{
    const int kills = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    std::string pattern = (fs::temp_directory_path() / "sniper-kill-nine-XXXXXX").string();
    const fs::path folder = ::mkdtemp(pattern.data());
    // The wait before each kill is drawn from a fixed seed; where in a save
    // the kill lands still depends on the machine.
    std::mt19937 random(19);
    Tally tally;
    for (int kill = 1; kill <= kills; ++kill) {
        killOnce(folder, kill, random, tally);
    }
    std::printf("%d kills while saving, %ld saves acknowledged: %d torn files, %d acknowledged saves lost, "
                "%d saves split, %d starts with a warning\n",
                tally.kills, tally.acknowledged, tally.torn, tally.lost, tally.apart, tally.warned);
    const bool sound = tally.torn + tally.lost + tally.apart + tally.warned == 0;
    if (sound) {
        fs::remove_all(folder);
    } else {
        std::printf("the data folder is left in %s\n", folder.c_str());
    }
    return sound ? 0 : 1;
}
