/*
 * Reads a settings file into a report, and replaces such a file atomically. Reading goes through a
 * bounded byte read, a nesting check, a parse and a sorting of the entries into usable and bad
 * ones; a second pass over the same text finds repeated keys, which the parsed tree has already
 * merged. A missing file leaves the report in its default state, while a failed check yields a
 * damaged one with its reason. Writing fills a temporary file in the target's folder, flushes it
 * and renames it over the target.
 */
#include "platform/engine/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/JsonFile.h"

namespace eng {

namespace {

using Json = nlohmann::json;

// Counts the keys of the top-level object; the parser itself keeps only the
// last of several with one name.
class TopLevelKeys : public nlohmann::json_sax<Json> {
public:
    std::map<std::string, int> counts;

    bool key(string_t& name) override
    {
        // Depth is 1 only directly inside the outermost container: {"a":1,"b":{"a":2},"a":3}
        // counts a twice and b once, as the inner a is met at depth 2.
        if (depth_ == 1) {
            ++counts[name];
        }
        return true;
    }
    // Arrays raise the depth as well, so keys of objects inside a list are not taken for top-level
    // ones. The comparisons hold for balanced input, and true tells the parser to continue.
    bool start_object(std::size_t) override { return ++depth_ > 0; }
    bool end_object() override { return --depth_ >= 0; }
    bool start_array(std::size_t) override { return ++depth_ > 0; }
    bool end_array() override { return --depth_ >= 0; }
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int depth_ = 0;
};

// A stored value is a whole number that fits 32 bits, whatever JSON type
// the number was read as: read as 64 bits, 2^63 and more would wrap round.
std::optional<std::int32_t> storedValue(const Json& v)
{
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Unsigned has to be tested first, since is_number_integer is true for it too. The parser
    // gives non-negative whole numbers this type: 2147483647 passes, 2147483648 is refused.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(kMax) ? std::optional(static_cast<std::int32_t>(u)) : std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        return i >= kMin && i <= kMax ? std::optional(static_cast<std::int32_t>(i)) : std::nullopt;
    }
    // Fractions, text and nested values end here, and so does 3.0, which the parser reads as a
    // float.
    return std::nullopt;
}

SettingsContents damaged(std::string problem)
{
    SettingsContents contents;
    contents.state = SettingsContents::State::Damaged;
    contents.problem = std::move(problem);
    return contents;
}

// The file's bytes, if it is a regular file under the size limit. Opened
// without following a link and without blocking, its type is then checked
// on what was opened, so nothing can be swapped in between.
std::optional<std::string> readBytes(const std::filesystem::path& file, SettingsContents& contents)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang before the type check
    // is reached.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not damage: contents stays as the caller made it.
        if (errno == ENOENT) {
            return std::nullopt;
        }
        contents = damaged(errno == ELOOP ? "it is a symbolic link, not a regular file"
                                          : fmt::format("it cannot be opened: {}", std::strerror(errno)));
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        contents = damaged("it is not a regular file");
    } else if (static_cast<std::uint64_t>(info.st_size) > SettingsFile::kMaxBytes) {
        contents = damaged(fmt::format("it is larger than {} bytes", SettingsFile::kMaxBytes));
    } else {
        // One byte more than allowed tells a file that grew since it was looked at.
        bytes.resize(SettingsFile::kMaxBytes + 1);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n < 0) {
                    contents = damaged(fmt::format("it cannot be read: {}", std::strerror(errno)));
                }
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
        if (done > SettingsFile::kMaxBytes) {
            contents = damaged(fmt::format("it is larger than {} bytes", SettingsFile::kMaxBytes));
        }
    }
    ::close(fd);
    // An empty file is not refused at this point: it comes back as empty text, not as nullopt.
    if (contents.state == SettingsContents::State::Damaged) {
        return std::nullopt;
    }
    return bytes;
}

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
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

SettingsContents SettingsFile::read(const std::filesystem::path& file)
{
    SettingsContents contents;
    const std::optional<std::string> text = readBytes(file, contents);
    if (!text) {
        return contents;
    }
    // Depth is checked on the raw text, before any tree is built from it.
    if (jsonNestsDeeperThan(*text, kMaxNesting)) {
        return damaged(fmt::format("it nests deeper than {} levels", kMaxNesting));
    }
    Json document = Json::parse(*text, nullptr, false);
    if (document.is_discarded()) {
        return damaged("it is not JSON");
    }
    if (!document.is_object()) {
        return damaged("it is not a JSON object");
    }
    contents.state = SettingsContents::State::Read;
    for (auto& [key, value] : document.items()) {
        // One bad entry does not spoil the rest: {"a":1,"b":"x"} puts a in values and b in bad,
        // with the state still Read.
        if (const auto stored = storedValue(value)) {
            contents.values.emplace(key, *stored);
        } else {
            contents.bad.push_back({key, std::move(value)});
        }
    }
    TopLevelKeys keys;
    Json::sax_parse(*text, &keys);
    for (const auto& [key, count] : keys.counts) {
        if (count > 1) {
            contents.repeated.push_back(key);
        }
    }
    return contents;
}

// The process id keeps two running processes from writing into one temporary file. It sits beside
// the target because rename works only within one file system.
std::filesystem::path SettingsFile::temporaryFor(const std::filesystem::path& file)
{
    std::filesystem::path temp = file;
    temp += fmt::format(".tmp-{}", ::getpid());
    return temp;
}

// Returns nullopt on success and a message on failure. The old file stays untouched until the
// rename, and a failure after the open removes the temporary.
std::optional<std::string> SettingsFile::write(const std::filesystem::path& file, const std::string& data)
{
    const std::filesystem::path temp = temporaryFor(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    }
    // Flushing before the rename keeps a crash from leaving the target's name on incomplete data.
    const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
    // close and unlink may overwrite errno, so the write's error is saved first.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(writeErrno));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fmt::format("cannot replace {}: {}", file.string(), std::strerror(renameErrno));
    }
    syncFolder(file.parent_path());
    return std::nullopt;
}

} // namespace eng
