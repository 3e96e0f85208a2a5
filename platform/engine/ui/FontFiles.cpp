/*
 * Decides which bytes a Font is loaded from: a folder's own regular and bold faces, named with
 * their checksums in a JSON list, or the pair FontLocator finds. loadInto calls readOwn, which
 * reads the list and hands each entry to readFace. A failure travels back as text, and an empty
 * text means success. The own faces count only as a pair, so one bad entry sends both to the
 * fallback.
 */
#include "platform/engine/ui/FontFiles.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/backend/os/FontLocator.h"
#include "platform/engine/core/ContentHash.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/storage/WholeFile.h"
#include "platform/engine/ui/Font.h"

namespace eng {

namespace {

constexpr std::size_t kMaxListBytes = 4096;

// Sixteen lowercase hex digits with leading zeros. readFace compares text, so an entry in capitals
// or without its zeros does not match.
std::string checksumOf(const std::string& bytes)
{
    return fmt::format("{:016x}", ContentHash().add(bytes.data(), bytes.size()).value());
}

// One face of the list: its file read whole and matching its checksum, or the problem.
std::string readFace(const std::filesystem::path& folder, const nlohmann::json& entry, std::string& bytes,
                     std::string& name)
{
    // Types are checked first because get<std::string>() throws on any other JSON type.
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string() || !entry.contains("fnv1a64") ||
        !entry["fnv1a64"].is_string()) {
        return fmt::format("{} names no file and checksum for a face", (folder / FontFiles::kList).string());
    }
    const std::filesystem::path file = folder / entry["file"].get<std::string>();
    name = file.string();
    WholeFileRead read = WholeFile::read(file, Font::kMaxFileBytes);
    if (!read.bytes) {
        return fmt::format("{} cannot be read: {}", file.string(), read.problem.empty() ? "it is not there" : read.problem);
    }
    const std::string wanted = entry["fnv1a64"].get<std::string>();
    if (const std::string found = checksumOf(*read.bytes); found != wanted) {
        return fmt::format("{} is damaged: its checksum is {}, not {}", file.string(), found, wanted);
    }
    // Handed over only after the checksum matched, so a failed face leaves `bytes` as it was,
    // though `name` is already set.
    bytes = std::move(*read.bytes);
    return {};
}

} // namespace

FontFiles::Own FontFiles::readOwn(const std::filesystem::path& folder)
{
    Own own;
    const std::filesystem::path listFile = folder / kList;
    const WholeFileRead list = WholeFile::read(listFile, kMaxListBytes);
    // No bytes and no problem means the list does not exist. `found` stays false, and loadInto
    // goes on to the system's faces without a warning.
    if (!list.bytes && list.problem.empty()) {
        return own; // no fonts of its own here
    }
    own.found = true;
    if (!list.bytes) {
        own.problem = fmt::format("{} cannot be read: {}", listFile.string(), list.problem);
        return own;
    }
    // With exceptions off, malformed JSON parses to a discarded value, which is not an object and
    // so ends in the message below.
    const nlohmann::json faces = nlohmann::json::parse(*list.bytes, nullptr, false);
    if (!faces.is_object() || !faces.contains("regular") || !faces.contains("bold")) {
        own.problem = fmt::format("{} is not a list of a regular and a bold face", listFile.string());
        return own;
    }
    own.problem = readFace(folder, faces["regular"], own.regular, own.files[0]);
    if (own.problem.empty()) {
        own.problem = readFace(folder, faces["bold"], own.bold, own.files[1]);
    }
    return own;
}

bool FontFiles::loadInto(Font& font, const std::filesystem::path& folder)
{
    Own own = readOwn(folder);
    if (own.found && own.problem.empty() &&
        font.loadBytes(std::move(own.regular), std::move(own.bold), own.files)) {
        return true;
    }
    // When loadBytes refuses the faces, `problem` is still empty: it has written its own warning,
    // and none is added here.
    if (!own.problem.empty()) {
        Log::warning(fmt::format("the game's font: {}; the system's is used instead", own.problem));
    }
    const FontLocator::Faces faces = FontLocator::find();
    return font.load(faces.regular, faces.bold);
}

} // namespace eng
