#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/navigation/detail/NavMeshData.h"

namespace eng {

// The bytes of a kept navigation mesh: a magic word, the format version, the
// key of the walkable content it was built from, the tile grid, the tiles,
// and a checksum of all that. Reading trusts none of it: every size is
// checked against the bytes there are, and every tile against Detour's
// layout, before anything is used.
class NavMeshCacheFormat {
public:
    static constexpr char kMagic[8] = {'S', 'N', 'I', 'P', 'N', 'A', 'V', '\n'};
    static constexpr std::uint32_t kVersion = 1;
    // The header as written: magic, version, Detour's version, key, grid, tile count.
    static constexpr std::size_t kHeaderBytes = 56;

    struct Decoded {
        std::optional<NavMeshData> mesh;
        std::string problem;   // why the bytes were not used
        bool otherKey = false; // a sound file, kept for other walkable content
    };

    static std::string encode(std::uint64_t key, const NavMeshData& mesh);
    static Decoded decode(std::string_view bytes, std::uint64_t key);
};

} // namespace eng
