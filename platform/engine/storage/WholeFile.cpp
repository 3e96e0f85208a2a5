/*
 * Reads a file whole up to a byte limit, and replaces a file whole through a temporary next to it.
 * Reading opens the file first and then checks kind and size on the open descriptor; the result
 * carries bytes only when there is no problem, and a missing file gives neither. Replacing writes,
 * flushes if asked, closes and renames, in that order. A failure up to and including the rename
 * removes the temporary and leaves the old file as it was.
 */
#include "platform/engine/storage/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/backend/os/FolderSync.h"

namespace eng {

namespace {

// Reads to the end, or to one byte past maxBytes. The buffer starts one byte
// past the size the file claimed, so an ordinary read allocates once, and
// grows only for a file that grew meanwhile. The bytes read, or -1 with errno.
std::ptrdiff_t readAll(int fd, std::size_t claimedBytes, std::size_t maxBytes, std::string& buffer)
{
    // With 100 bytes claimed the buffer holds 101: one read brings 100, and the next finds room
    // for one more, returns 0 and ends the loop without growing.
    buffer.resize(claimedBytes + 1);
    std::size_t done = 0;
    while (true) {
        if (done == buffer.size()) {
            if (buffer.size() > maxBytes) {
                break;
            }
            // With a limit of 1000 and 600 claimed, a growing file takes the buffer from 601 to
            // 1001 bytes. Once that is full the loop stops, and the caller sees more than 1000.
            buffer.resize(std::min(buffer.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, buffer.data() + done, buffer.size() - done);
        // A signal interrupted the call before it transferred anything, so it is simply repeated.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<std::ptrdiff_t>(done);
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        // A write may take fewer bytes than offered, so each round goes on from where the last one
        // stopped.
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as failure too, or the loop could spin without progress.
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// What the file is instead, said plainly: a player who named a folder or a
// pipe learns which.
std::string kindProblem(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "it is a folder, not a regular file";
    }
    if (S_ISFIFO(mode) || S_ISSOCK(mode)) {
        return "it is a pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    return S_ISREG(mode) ? std::string() : "it is not a regular file";
}

std::string readOpened(int fd, std::size_t maxBytes, std::string& bytes)
{
    struct stat info {};
    // Asks the descriptor rather than the path, so the file checked is the one read even if the
    // name is pointed elsewhere meanwhile.
    if (::fstat(fd, &info) != 0) {
        return fmt::format("it cannot be read: {}", std::strerror(errno));
    }
    // Comes before the size check, because the size of a pipe or device says nothing about how
    // much it would deliver.
    if (std::string kind = kindProblem(info.st_mode); !kind.empty()) {
        return kind;
    }
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        return fmt::format("it is larger than {} bytes", maxBytes);
    }
    // A file that shrank since it was looked at is read as it now is.
    const std::ptrdiff_t done = readAll(fd, static_cast<std::size_t>(info.st_size), maxBytes, bytes);
    if (done < 0) {
        return fmt::format("it cannot be read: {}", std::strerror(errno));
    }
    bytes.resize(static_cast<std::size_t>(done));
    // Catches a file that grew past the limit after fstat; it is refused rather than returned cut
    // short.
    if (bytes.size() > maxBytes) {
        return fmt::format("it is larger than {} bytes", maxBytes);
    }
    return {};
}

} // namespace

WholeFileRead WholeFile::read(const std::filesystem::path& file, std::size_t maxBytes, Links links)
{
    WholeFileRead result;
    const int noFollow = links == Links::Refuse ? O_NOFOLLOW : 0;
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the kind check then
    // turns the pipe away.
    const int fd = ::open(file.c_str(), O_RDONLY | noFollow | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is not a problem: both fields stay unset, which callers can tell from a
        // failure.
        if (errno != ENOENT) {
            result.problem = errno == ELOOP ? "it is a symbolic link, not a regular file"
                                            : fmt::format("it cannot be opened: {}", std::strerror(errno));
        }
        return result;
    }
    std::string bytes;
    result.problem = readOpened(fd, maxBytes, bytes);
    ::close(fd);
    if (result.problem.empty()) {
        result.bytes = std::move(bytes);
    }
    return result;
}

std::filesystem::path WholeFile::temporaryFor(const std::filesystem::path& file)
{
    std::filesystem::path temp = file;
    // Staying in the file's own folder keeps the rename within one file system, and the process id
    // keeps two processes apart. Settings::removeStaleTemporaries looks for ".tmp-", so the two
    // must change together.
    temp += fmt::format(".tmp-{}", ::getpid());
    return temp;
}

std::optional<std::string> WholeFile::replace(const std::filesystem::path& file, const std::string& data,
                                              Durability durability)
{
    const bool durable = durability == Durability::Durable;
    const std::filesystem::path temp = temporaryFor(file);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    }
    // The data must be on disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    bool written = writeAll(fd, data) && (!durable || ::fsync(fd) == 0);
    // Saved now, because close and unlink may overwrite errno before the message is built.
    int writeErrno = errno;
    // Closing can report a delayed write error. It counts only if the writing had succeeded, so
    // the first error is the one reported.
    if (::close(fd) != 0 && written) {
        written = false;
        writeErrno = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(writeErrno));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fmt::format("cannot replace {}: {}", file.string(), std::strerror(renameErrno));
    }
    // The rename is only durable once the folder keeps it too.
    if (durable) {
        // The new file is already in place here, so a problem returned from this step does not
        // mean that the old contents remain.
        return FolderSync::keep(file.parent_path());
    }
    return std::nullopt;
}

} // namespace eng
