#include "platform/engine/navigation/detail/NavMeshCache.h"

#include <system_error>

#include <fmt/format.h>

#include "platform/engine/core/ContentHash.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/navigation/detail/NavMeshBuilder.h"
#include "platform/engine/navigation/detail/NavMeshCacheFormat.h"
#include "platform/engine/storage/WholeFile.h"

namespace eng {

namespace {

// Far beyond the mesh of any level of ours; a larger file is not read at all.
constexpr std::size_t kMaxFileBytes = 64u << 20;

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
    WholeFileRead read = WholeFile::read(file, kMaxFileBytes);
    if (!read.bytes) {
        lookup.problem = std::move(read.problem);
        return lookup;
    }
    NavMeshCacheFormat::Decoded decoded = NavMeshCacheFormat::decode(*read.bytes, key);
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
    // Not flushed to the disk first (which cost a cold load more than the
    // build itself): what a power cut might leave torn is a file the next
    // load refuses and rebuilds.
    return WholeFile::replace(file, NavMeshCacheFormat::encode(key, mesh), WholeFile::Durability::Fast)
        .value_or(std::string{});
}

} // namespace eng
