#include "platform/engine/navigation/NavMeshCache.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "platform/engine/ContentHash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/navigation/NavMeshBuilder.h"
#include "platform/engine/navigation/NavMeshCacheFormat.h"

namespace eng {

namespace {

// Far beyond the mesh of any level of ours; a larger file is not read at all.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The file's bytes, when it is a regular file of a size worth reading. It is
// opened without following a link and without blocking, and its type is
// checked on what was opened, so a pipe or a device never stalls the load.
std::optional<std::string> readFile(const std::filesystem::path& file, std::string& problem)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno != ENOENT) {
            problem = fmt::format("it cannot be opened: {}", std::strerror(errno));
        }
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > kMaxFileBytes) {
        problem = fmt::format("it is larger than {} bytes", kMaxFileBytes);
    } else {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                if (n < 0) {
                    problem = fmt::format("it cannot be read: {}", std::strerror(errno));
                }
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank since it was looked at is read as it now is: cut short.
        bytes.resize(done);
    }
    ::close(fd);
    if (!problem.empty()) {
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Written beside the file and renamed over it, so a reader sees the old file
// or the new one, never half of one. Unlike the settings it is not flushed to
// the disk first (which cost a cold load more than the build itself): what a
// power cut might leave torn is a file the next load refuses and rebuilds.
std::string writeReplacing(const std::filesystem::path& file, const std::string& data)
{
    // The temporary carries the process id, so two games writing at once
    // each rename a whole file of their own into place.
    std::filesystem::path temp = file;
    temp += fmt::format(".tmp-{}", ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno));
    }
    const bool written = writeAll(fd, data);
    const int writeErrno = errno;
    if (::close(fd) != 0 || !written) {
        ::unlink(temp.c_str());
        return fmt::format("cannot write {}: {}", temp.string(), std::strerror(written ? errno : writeErrno));
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        return fmt::format("cannot replace {}: {}", file.string(), std::strerror(renameErrno));
    }
    return {};
}

} // namespace

NavMeshCache::NavMeshCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::uint64_t NavMeshCache::keyOf(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                  const NavMeshBuildSettings& settings)
{
    ContentHash hash;
    hash.addValue(NavMeshBuilder::kVersion).addValue(NavMeshBuilder::kTileCells);
    hash.addValue(settings.cellSize).addValue(settings.cellHeight).addValue(settings.agentHeight);
    hash.addValue(settings.agentRadius).addValue(settings.agentMaxClimb).addValue(settings.agentMaxSlope);
    hash.addValue(vertices.size()).add(vertices.data(), vertices.size() * sizeof(Vec3));
    hash.addValue(indices.size()).add(indices.data(), indices.size() * sizeof(int));
    return hash.value();
}

std::optional<std::filesystem::path> NavMeshCache::fileFor(const std::string& sceneName) const
{
    if (folder_.empty() || !Engine::isSceneName(sceneName)) {
        return std::nullopt;
    }
    return folder_ / (sceneName + ".navmesh");
}

NavMeshCache::Lookup NavMeshCache::load(const std::filesystem::path& file, std::uint64_t key) const
{
    Lookup lookup;
    const std::optional<std::string> bytes = readFile(file, lookup.problem);
    if (!bytes) {
        return lookup;
    }
    NavMeshCacheFormat::Decoded decoded = NavMeshCacheFormat::decode(*bytes, key);
    lookup.mesh = std::move(decoded.mesh);
    lookup.problem = std::move(decoded.problem);
    lookup.otherKey = decoded.otherKey;
    return lookup;
}

std::string NavMeshCache::store(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& mesh) const
{
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        return fmt::format("cannot make {}: {}", file.parent_path().string(), ec.message());
    }
    return writeReplacing(file, NavMeshCacheFormat::encode(key, mesh));
}

} // namespace eng
