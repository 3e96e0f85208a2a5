#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Math.h"
#include "platform/engine/navigation/NavMeshBuildSettings.h"
#include "platform/engine/navigation/detail/NavMeshData.h"

namespace eng {

// Navigation meshes kept between runs, one file a scene in a cache folder,
// so a level whose walkable geometry has not changed loads its mesh instead
// of building it again. Each file carries the key of the content it was built
// from; a file for other content, or one that is damaged in any way, is not
// used, and the mesh is built and written anew. Files are written through a
// temporary and renamed into place, so a crash never leaves half a file.
class NavMeshCache {
public:
    struct Lookup {
        std::optional<NavMeshData> mesh;
        // Why a file that was there could not be used; empty when none was there.
        std::string problem;
        bool otherKey = false; // the file was sound, but built from other content
    };

    explicit NavMeshCache(std::filesystem::path folder);

    // The key of a mesh built from these triangles with these settings by this build.
    static std::uint64_t keyOf(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                               const NavMeshBuildSettings& settings);

    // Scene names become file names; one that could not be a file has no cache.
    std::optional<std::filesystem::path> fileFor(const std::string& sceneName) const;
    Lookup load(const std::filesystem::path& file, std::uint64_t key) const;
    // Empty when the mesh is on disk; otherwise what went wrong.
    std::string store(const std::filesystem::path& file, std::uint64_t key, const NavMeshData& mesh) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

} // namespace eng
