#include "app/UserFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

namespace app {

namespace {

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

// Reads to the end, or to one byte past the cap; false with errno on a failed read.
bool readCapped(int fd, std::size_t maxBytes, std::string& bytes)
{
    char chunk[1 << 16];
    while (bytes.size() <= maxBytes) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            break;
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

std::string readOpened(int fd, std::size_t maxBytes, std::string& bytes)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return fmt::format("it cannot be read: {}", std::strerror(errno));
    }
    if (std::string kind = kindProblem(info.st_mode); !kind.empty()) {
        return kind;
    }
    const std::string tooLarge = fmt::format("it is larger than {} bytes", maxBytes);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        return tooLarge;
    }
    if (!readCapped(fd, maxBytes, bytes)) {
        return fmt::format("it cannot be read: {}", std::strerror(errno));
    }
    return bytes.size() > maxBytes ? tooLarge : std::string();
}

} // namespace

UserFileRead readUserFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    UserFileRead result;
    // Not blocking: opening a pipe with no writer would wait for one for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        result.problem = fmt::format("it cannot be opened: {}", std::strerror(errno));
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

} // namespace app
