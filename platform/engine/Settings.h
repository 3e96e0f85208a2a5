#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

// The stored settings: 32-bit integers under text keys; an absent key reads 0.
// Every change reaches disk at once through a temporary file that is flushed
// and renamed over the old one, so a crash at any moment leaves either the
// old file or the new one. A damaged file is moved aside with a warning that
// names both paths, and the game starts from empty settings.
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    // Settings that live only as long as the process (tests, tools).
    static std::unique_ptr<Settings> inMemory();
    // Settings kept in `folder`/settings.json; the folder is made if needed.
    static std::unique_ptr<Settings> openInFolder(const std::filesystem::path& folder);
    // $XDG_DATA_HOME/sniper, or ~/.local/share/sniper.
    static std::filesystem::path defaultFolder();

    bool hasKey(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    void setInt(std::string_view key, std::int32_t value);

    const std::map<std::string, std::int32_t, std::less<>>& all() const { return values_; }
    // Empty for in-memory settings.
    const std::filesystem::path& file() const { return file_; }

private:
    explicit Settings(std::filesystem::path file) : file_(std::move(file)) {}

    void removeStaleTemporaries() const;
    void load();
    void moveAside(const std::string& reason);
    void save() const;

    std::filesystem::path file_;
    std::map<std::string, std::int32_t, std::less<>> values_;
};

} // namespace eng
