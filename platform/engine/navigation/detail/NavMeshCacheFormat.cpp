/*
 * Writes a navigation mesh as one run of bytes and reads it back, refusing bytes that fail a
 * check. The order is magic, format version, Detour version, key, grid values, tile count, each
 * tile after its length, and last a checksum of everything before it. `decode` settles magic,
 * versions and checksum first, then the key, then the grid and the tiles, so a file built from
 * other content is told apart from a damaged one. Values are copied in the machine's own byte
 * order.
 */
#include "platform/engine/navigation/detail/NavMeshCacheFormat.h"

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

#include <DetourNavMesh.h>
#include <fmt/format.h>

#include "platform/engine/core/ContentHash.h"
#include "platform/engine/navigation/detail/NavMeshTileCheck.h"

namespace eng {

namespace {

constexpr std::size_t kChecksumBytes = sizeof(std::uint64_t);
// Polygon references share 22 bits between the tile and the polygon in it.
constexpr long kMaxReferences = 1L << 22;

// Copies the value's raw bytes, so its type fixes the width in the file; `encode` casts counts to
// fixed-width types that `decode` reads back.
template <class T> void put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

// Reads values one after another, never past the end it was given.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    // `at_` never passes the end, so the subtraction cannot wrap. On failure neither `value` nor
    // the place changes. The copy is needed because a value may lie unaligned.
    template <class T> bool read(T& value)
    {
        if (bytes_.size() - at_ < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }
    // Gives fewer bytes when fewer are left, so a caller that needs them all checks `left()`
    // first.
    std::string_view take(std::size_t count)
    {
        const std::string_view piece = bytes_.substr(at_, count);
        at_ += piece.size();
        return piece;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

NavMeshCacheFormat::Decoded unusable(std::string problem)
{
    NavMeshCacheFormat::Decoded decoded;
    decoded.problem = std::move(problem);
    return decoded;
}

// The test that `maxTiles` is at least 1 comes before its cast to unsigned, which would turn a
// negative count into a huge one. The limit on references is inclusive: 32 tiles of 131072
// polygons meet it exactly.
bool gridIsSound(const NavMeshData& mesh, std::uint32_t tileCount)
{
    for (float o : mesh.origin) {
        if (!std::isfinite(o)) {
            return false;
        }
    }
    return std::isfinite(mesh.tileWidth) && mesh.tileWidth > 0.0f && mesh.maxTiles >= 1 &&
           mesh.maxPolygonsPerTile >= 1 && static_cast<long>(mesh.maxTiles) * mesh.maxPolygonsPerTile <= kMaxReferences &&
           tileCount <= static_cast<std::uint32_t>(mesh.maxTiles) && mesh.polygons >= 0;
}

} // namespace

// `decode` reads the same fields in the same order and widths, so a change here needs one there
// and a new `kVersion`.
std::string NavMeshCacheFormat::encode(std::uint64_t key, const NavMeshData& mesh)
{
    std::string out(kMagic, sizeof(kMagic));
    put(out, kVersion);
    put(out, static_cast<std::uint32_t>(DT_NAVMESH_VERSION));
    put(out, key);
    for (float o : mesh.origin) {
        put(out, o);
    }
    put(out, mesh.tileWidth);
    put(out, static_cast<std::int32_t>(mesh.maxTiles));
    put(out, static_cast<std::int32_t>(mesh.maxPolygonsPerTile));
    put(out, static_cast<std::int32_t>(mesh.polygons));
    put(out, static_cast<std::uint32_t>(mesh.tiles.size()));
    for (const auto& tile : mesh.tiles) {
        put(out, static_cast<std::uint32_t>(tile.size()));
        out.append(reinterpret_cast<const char*>(tile.data()), tile.size());
    }
    put(out, ContentHash().add(out.data(), out.size()).value());
    return out;
}

NavMeshCacheFormat::Decoded NavMeshCacheFormat::decode(std::string_view bytes, std::uint64_t key)
{
    if (bytes.empty()) {
        return unusable("it is empty");
    }
    if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        return unusable("it is not a navigation mesh file");
    }
    Reader header(bytes.substr(sizeof(kMagic)));
    std::uint32_t version = 0, detourVersion = 0;
    // The reads of key and grid below ignore their results and lean on this length test, as does
    // the subtraction that finds the checksum.
    if (!header.read(version) || !header.read(detourVersion) || bytes.size() < kHeaderBytes + kChecksumBytes) {
        return unusable("it is cut short");
    }
    if (version != kVersion || detourVersion != static_cast<std::uint32_t>(DT_NAVMESH_VERSION)) {
        return unusable(fmt::format("it is of format {} for Detour {}, not format {} for Detour {}", version,
                                    detourVersion, kVersion, DT_NAVMESH_VERSION));
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kChecksumBytes);
    std::uint64_t checksum = 0;
    std::memcpy(&checksum, bytes.data() + body.size(), sizeof(checksum));
    if (ContentHash().add(body.data(), body.size()).value() != checksum) {
        return unusable("its checksum does not match: it is damaged or cut short");
    }

    // Starts after the magic and versions and ends before the checksum, so no tile can run into
    // it.
    Reader in(body.substr(sizeof(kMagic) + 2 * sizeof(std::uint32_t)));
    std::uint64_t storedKey = 0;
    NavMeshData mesh;
    std::int32_t maxTiles = 0, maxPolygons = 0, polygons = 0;
    std::uint32_t tileCount = 0;
    in.read(storedKey);
    // Compared after the checksum, so `otherKey` marks an undamaged file, and before the tiles,
    // which then need no reading.
    if (storedKey != key) {
        Decoded decoded = unusable("it was built from other walkable geometry or settings");
        decoded.otherKey = true;
        return decoded;
    }
    for (float& o : mesh.origin) {
        in.read(o);
    }
    in.read(mesh.tileWidth);
    in.read(maxTiles);
    in.read(maxPolygons);
    in.read(polygons);
    in.read(tileCount);
    mesh.maxTiles = maxTiles;
    mesh.maxPolygonsPerTile = maxPolygons;
    mesh.polygons = polygons;
    if (!gridIsSound(mesh, tileCount)) {
        return unusable("its grid of tiles is out of range");
    }
    std::set<std::tuple<int, int, int>> places; // Detour takes one tile a place
    for (std::uint32_t t = 0; t < tileCount; ++t) {
        std::uint32_t size = 0;
        // `take` would quietly shorten a size too large, so it is compared first.
        if (!in.read(size) || size > in.left()) {
            return unusable(fmt::format("tile {} runs past the end of the file", t));
        }
        const std::string_view tile = in.take(size);
        mesh.tiles.emplace_back(tile.begin(), tile.end());
        const std::string problem =
            NavMeshTileCheck::problemWith(mesh.tiles.back().data(), mesh.tiles.back().size(), maxPolygons);
        if (!problem.empty()) {
            return unusable(fmt::format("tile {}: {}", t, problem));
        }
        const auto* h = reinterpret_cast<const dtMeshHeader*>(mesh.tiles.back().data());
        if (!places.emplace(h->x, h->y, h->layer).second) {
            return unusable(fmt::format("tile {} lies where another tile lies", t));
        }
    }
    if (in.left() != 0) {
        return unusable(fmt::format("{} bytes follow its last tile", in.left()));
    }
    // Reached only with every check passed, so a caller never gets part of a mesh.
    Decoded decoded;
    decoded.mesh = std::move(mesh);
    return decoded;
}

} // namespace eng
