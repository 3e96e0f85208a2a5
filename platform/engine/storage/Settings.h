#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

class DataFolderLock;
struct SettingsContents;

// The stored settings: 32-bit integers under text keys; an absent key reads 0.
// Every change reaches disk at once through a temporary file that is flushed
// and renamed over the old one, so a crash at any moment leaves either the
// old file or the new one; a backup of the same state follows each save.
//
// Opening them salvages what it can: entries that are not 32-bit integers
// are moved aside on their own, with a warning naming each, and the rest is
// kept; a file that cannot be used at all (not a regular file, too large,
// not a JSON object) is moved aside whole and the backup takes its place.
// One running game holds the data folder; a second one on the same folder
// reads the settings but saves nothing.
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kBackupName = "settings.json.backup";

    // How the stored progress came back when the settings were opened.
    enum class Recovery {
        None,     // as it was saved, or a fresh start
        Salvaged, // damaged entries were moved aside; the others were kept
        Restored, // the file could not be used; the backup took its place
        Lost,     // the file could not be used, and there was no usable backup
    };

    // Settings that live only as long as the process (tests, tools).
    static std::unique_ptr<Settings> inMemory();
    // Settings kept in `folder`/settings.json; the folder is made if needed.
    static std::unique_ptr<Settings> openInFolder(const std::filesystem::path& folder);
    // The platform's own data folder (DataFolder): $XDG_DATA_HOME/sniper on the desktop.
    static std::filesystem::path defaultFolder();

    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool hasKey(std::string_view key) const;
    std::int32_t getInt(std::string_view key) const;
    // True once the value is on disk (settings in memory: at once). A value
    // that could not be saved is kept for this run and goes with the next save.
    bool setInt(std::string_view key, std::int32_t value);
    // Several values in one save: the file holds all of them or none.
    bool setInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values);

    Recovery recovery() const { return recovery_; }
    // Another game holds the data folder, or it cannot be claimed, so this one saves nothing.
    bool readOnly() const { return readOnly_; }
    // Nothing of this run can be kept: the data folder is not a folder, or
    // it cannot be claimed. Values live in memory until the game ends.
    bool notKept() const { return notKept_; }
    // The latest save failed; the failure is logged once until a save succeeds.
    bool saveFailing() const { return saveFailing_; }

    const std::map<std::string, std::int32_t, std::less<>>& all() const { return values_; }
    // Empty for in-memory settings.
    const std::filesystem::path& file() const { return file_; }

private:
    explicit Settings(std::filesystem::path file);

    void claimFolder();
    void removeStaleTemporaries() const;
    void load();
    void salvage(const SettingsContents& contents);
    void restoreFromBackup(const std::string& problem);
    std::filesystem::path asideName() const;
    bool save();

    std::filesystem::path file_;
    std::unique_ptr<DataFolderLock> lock_;
    std::map<std::string, std::int32_t, std::less<>> values_;
    Recovery recovery_ = Recovery::None;
    bool readOnly_ = false;
    bool notKept_ = false;
    bool saveFailing_ = false;
    bool backupFailing_ = false;
};

} // namespace eng
