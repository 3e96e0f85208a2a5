/*
 * Keeps integers in a sorted map and mirrors that map to one JSON file. Opening a folder clears
 * leftover temporaries, then loads; loading either replaces the whole map or moves the file aside
 * and leaves the map empty. Reads are answered from memory, while a changed value rewrites the
 * entire file through a temporary one. An empty file path marks in-memory settings and turns
 * saving off.
 */
#include "platform/engine/Settings.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace eng {

namespace {

// Writes all of `data` to a file descriptor, retrying short writes.
bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too.
void syncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Local time to the second, so two calls within one second give the same text; moveAside adds a
// counter for that case.
std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

} // namespace

std::unique_ptr<Settings> Settings::inMemory() { return std::unique_ptr<Settings>(new Settings({})); }

std::unique_ptr<Settings> Settings::openInFolder(const std::filesystem::path& folder)
{
    // A folder that cannot be made costs persistence, not the run: the caller still gets usable
    // settings rather than null.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::error(fmt::format("cannot make the settings folder {}: {}; settings will not be kept",
                               folder.string(), ec.message()));
        return inMemory();
    }
    auto settings = std::unique_ptr<Settings>(new Settings(folder / kFileName));
    settings->removeStaleTemporaries();
    settings->load();
    return settings;
}

std::filesystem::path Settings::defaultFolder()
{
    // A variable set to empty text counts as unset, and the last resort is a folder under the
    // current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "sniper";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "sniper";
    }
    return std::filesystem::current_path() / ".sniper-data";
}

// A crash between writing the temporary file and renaming it leaves the
// temporary behind; the settings file itself is still the old, whole one.
void Settings::removeStaleTemporaries() const
{
    // The prefix ends before the process id, so leftovers of earlier runs match as well as this
    // one's.
    const std::string prefix = file_.filename().string() + ".tmp-";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), ec)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

void Settings::load()
{
    std::error_code ec;
    // Having no file yet is a normal first start: the map stays empty and nothing is moved aside
    // or logged.
    if (!std::filesystem::exists(file_, ec)) {
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        moveAside("it cannot be read");
        return;
    }
    // With exceptions off, bad syntax gives a discarded value instead of a throw; an empty file
    // ends up there too.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        moveAside("it is not a JSON object");
        return;
    }
    // Values gather in a local map, so one bad entry after several good ones leaves values_
    // untouched instead of half filled.
    std::map<std::string, std::int32_t, std::less<>> loaded;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer() || value.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            value.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            moveAside(fmt::format("the value of \"{}\" is not a 32-bit integer", key));
            return;
        }
        loaded.emplace(key, static_cast<std::int32_t>(value.get<std::int64_t>()));
    }
    values_ = std::move(loaded);
}

void Settings::moveAside(const std::string& reason)
{
    std::filesystem::path aside = file_;
    aside += ".damaged-" + timestamp();
    // rename would replace an existing file, so a taken name gets a counter: if a damaged file
    // from the same second is already there, this one ends in -2, the next in -3.
    for (int n = 2; std::filesystem::exists(aside); ++n) {
        aside = file_;
        aside += fmt::format(".damaged-{}-{}", timestamp(), n);
    }
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::warning(fmt::format("stored settings {} are damaged ({}) and could not be moved to {}: {}; "
                                 "starting from empty settings",
                                 file_.string(), reason, aside.string(), ec.message()));
        return;
    }
    Log::warning(fmt::format("stored settings {} are damaged ({}); moved them to {} and started from empty settings",
                             file_.string(), reason, aside.string()));
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Zero can also be a stored value; hasKey tells it from an absent key.
std::int32_t Settings::getInt(std::string_view key) const
{
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

void Settings::setInt(std::string_view key, std::int32_t value)
{
    auto it = values_.find(key);
    // An unchanged value skips the disk write. Setting 0 on an absent key still counts as a
    // change, because the key must exist to match.
    if (it != values_.end() && it->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    save();
}

void Settings::save() const
{
    if (file_.empty()) {
        return;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        doc[key] = value;
    }
    const std::string data = doc.dump(2) + "\n";

    std::filesystem::path temp = file_;
    temp += fmt::format(".tmp-{}", ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error(fmt::format("cannot write stored settings to {}: {}", temp.string(), std::strerror(errno)));
        return;
    }
    // The data must be on disk before the rename, or a crash could leave the settings name on an
    // incomplete file.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file_.c_str()) != 0) {
        Log::error(fmt::format("cannot write stored settings to {}: {}", file_.string(),
                               std::strerror(written ? errno : savedErrno)));
        ::unlink(temp.c_str());
        return;
    }
    syncFolder(file_.parent_path());
}

} // namespace eng
