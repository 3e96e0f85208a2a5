/*
 * Keeps integer settings in memory and mirrors them to a JSON file with a backup beside it.
 * Opening claims the folder, clears leftover temporaries and then loads, in that order, because
 * the claim sets readOnly_, which decides what the later steps may write. Loading ends in a fresh
 * start, a salvage of the good entries or a return to the backup. Later changes go through setInts
 * into save(), which writes the complete map each time.
 */
#include "platform/engine/storage/Settings.h"

#include <cstdlib>
#include <ctime>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/engine/backend/os/DataFolder.h"
#include "platform/engine/backend/os/DataFolderLock.h"
#include "platform/engine/storage/JsonFile.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/storage/SettingsFile.h"

namespace eng {

namespace {

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::localtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::string serialise(const std::map<std::string, std::int32_t, std::less<>>& values)
{
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        // The map is sorted by key, so equal settings give equal text.
        doc[key] = value;
    }
    return doc.dump(2) + "\n";
}

} // namespace

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}

// Defined here, where DataFolderLock is a complete type, as the unique_ptr needs in order to
// destroy it.
Settings::~Settings() = default;

// The empty path marks settings without a file, and save() stops on it. The constructor is
// private, so make_unique cannot reach it.
std::unique_ptr<Settings> Settings::inMemory() { return std::unique_ptr<Settings>(new Settings({})); }

std::unique_ptr<Settings> Settings::openInFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    // A folder that already exists sets no error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::error(fmt::format("cannot make the settings folder {}: {}; progress will not be kept",
                               folder.string(), ec.message()));
        auto settings = inMemory();
        // Sets these apart from ordinary in-memory settings: save() now returns false, so a
        // changed value is reported as not kept although it can still be read.
        settings->notKept_ = true;
        return settings;
    }
    auto settings = std::unique_ptr<Settings>(new Settings(folder / kFileName));
    settings->claimFolder();
    // Without the claim, a matching temporary may belong to another game that is saving right now.
    if (!settings->readOnly_) {
        settings->removeStaleTemporaries();
    }
    settings->load();
    return settings;
}

std::filesystem::path Settings::defaultFolder() { return DataFolder::standard(); }

void Settings::claimFolder()
{
    // Kept in a member so that the lock object lives as long as these settings.
    lock_ = std::make_unique<DataFolderLock>(file_.parent_path());
    if (lock_->heldElsewhere()) {
        readOnly_ = true;
        Log::warning(lock_->problem() + "; this one runs without saving progress");
    } else if (!lock_->held()) {
        // Unclaimed, a save could clear away another game's save in flight:
        // as when another game holds the folder, nothing is written.
        readOnly_ = true;
        notKept_ = true;
        Log::warning(lock_->problem() + "; the folder cannot be claimed, so progress will not be kept");
    }
}

// Only the folder's holder gets here, so every temporary is one a crash left
// behind; the settings file itself is still the old, whole one.
void Settings::removeStaleTemporaries() const
{
    const std::string prefix = file_.filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file_.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // Matches settings.json.tmp-123 and also settings.json.backup.tmp-123, as the backup's
        // name starts with the same prefix. Files set aside as settings.json.damaged-... lack
        // ".tmp-" and stay.
        if (name.rfind(prefix, 0) == 0 && name.find(".tmp-") != std::string::npos) {
            std::filesystem::remove(entry.path(), ec);
        }
    }
}

void Settings::load()
{
    const SettingsContents contents = SettingsFile::read(file_);
    switch (contents.state) {
    case SettingsContents::State::Missing:
        // The values stay empty and recovery_ stays None; the backup is not consulted.
        return;
    case SettingsContents::State::Damaged:
        restoreFromBackup(contents.problem);
        return;
    case SettingsContents::State::Read:
        salvage(contents);
        return;
    }
}

// Keeps every good entry; only the bad ones go aside, each named.
void Settings::salvage(const SettingsContents& contents)
{
    values_ = contents.values;
    for (const std::string& key : contents.repeated) {
        Log::warning(fmt::format("stored settings {}: the key \"{}\" is written more than once; the last value is kept",
                                 file_.string(), key));
    }
    if (contents.bad.empty()) {
        return;
    }
    recovery_ = Recovery::Salvaged;
    // Without the right to write, the bad entries are only reported; the file keeps them as they
    // are.
    if (readOnly_) {
        for (const auto& entry : contents.bad) {
            Log::warning(fmt::format("stored settings {}: \"{}\" holds {}, which is not a 32-bit whole number; "
                                     "it is left out",
                                     file_.string(), entry.key, jsonExcerpt(entry.value)));
        }
        return;
    }
    nlohmann::json aside = nlohmann::json::object();
    for (const auto& entry : contents.bad) {
        aside[entry.key] = entry.value;
    }
    const std::filesystem::path asidePath = asideName();
    // Written before save() rewrites the settings without these entries, so a crash in between
    // still leaves them in the old file. A failure here does not hold up the save: the entries
    // then remain only as excerpts in the log.
    const auto problem = SettingsFile::write(asidePath, aside.dump(2) + "\n");
    for (const auto& entry : contents.bad) {
        const std::string where = problem ? fmt::format("could not be moved to {} ({}), so it is left out",
                                                        asidePath.string(), *problem)
                                          : "moved it to " + asidePath.string();
        Log::warning(fmt::format("stored settings {}: \"{}\" holds {}, which is not a 32-bit whole number; {}",
                                 file_.string(), entry.key, jsonExcerpt(entry.value), where));
    }
    save();
}

void Settings::restoreFromBackup(const std::string& problem)
{
    std::string moved = "left it in place";
    if (!readOnly_) {
        const std::filesystem::path aside = asideName();
        std::error_code ec;
        // Renaming keeps the damaged bytes whole and frees the name for the restored file. A
        // failure ends up in the warning and does not stop the restore.
        std::filesystem::rename(file_, aside, ec);
        moved = ec ? fmt::format("could not move it to {}: {}", aside.string(), ec.message())
                   : "moved it to " + aside.string();
    }
    std::filesystem::path backup = file_;
    backup.replace_filename(kBackupName);
    const SettingsContents saved = SettingsFile::read(backup);
    // A missing backup and a damaged one are treated alike.
    if (saved.state != SettingsContents::State::Read) {
        recovery_ = Recovery::Lost;
        Log::warning(fmt::format("stored settings {} are damaged ({}); {}; there is no usable backup, so the game "
                                 "starts from empty settings",
                                 file_.string(), problem, moved));
        // Nothing is saved here, so no new settings file appears until a value changes.
        return;
    }
    recovery_ = Recovery::Restored;
    values_ = saved.values;
    Log::warning(fmt::format("stored settings {} are damaged ({}); {}; restored the backup {}", file_.string(),
                             problem, moved, backup.string()));
    // Puts the restored values back under the main name; when read-only, save() returns without
    // writing.
    save();
}

std::filesystem::path Settings::asideName() const
{
    const std::string stamp = timestamp();
    std::filesystem::path aside = file_;
    aside += ".damaged-" + stamp;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also counts as a taken name. The
    // stamp has whole seconds only, so a second file in the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found;
         ++n) {
        aside = file_;
        aside += fmt::format(".damaged-{}-{}", stamp, n);
    }
    return aside;
}

bool Settings::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t Settings::getInt(std::string_view key) const
{
    auto it = values_.find(key);
    // A stored 0 and an absent key read the same; hasKey tells them apart.
    return it == values_.end() ? 0 : it->second;
}

bool Settings::setInt(std::string_view key, std::int32_t value) { return setInts({{key, value}}); }

bool Settings::setInts(std::initializer_list<std::pair<std::string_view, std::int32_t>> values)
{
    bool changed = false;
    // All values enter the map before the single save below, so no file is written with only some
    // of them.
    for (const auto& [key, value] : values) {
        auto it = values_.find(key);
        if (it == values_.end() || it->second != value) {
            values_.insert_or_assign(std::string(key), value);
            changed = true;
        }
    }
    // Nothing new to write, unless an earlier change still waits for its save.
    if (!changed && !saveFailing_) {
        return !readOnly_;
    }
    return save();
}

bool Settings::save()
{
    if (file_.empty()) {
        return !notKept_;
    }
    if (readOnly_) {
        return false;
    }
    const std::string data = serialise(values_);
    // Writes the whole map, not just the latest change, which is how a value from an earlier
    // failed save reaches the disk later.
    if (const auto problem = SettingsFile::write(file_, data)) {
        if (!saveFailing_) {
            Log::error(fmt::format("cannot save the stored settings: {}; progress is kept until the game ends, and "
                                   "saved with the next change that can be",
                                   *problem));
        }
        saveFailing_ = true;
        // Returning before the backup step leaves the backup at the last state that was saved.
        return false;
    }
    if (saveFailing_) {
        Log::info(fmt::format("the stored settings are saved again in {}", file_.string()));
        saveFailing_ = false;
    }
    // The backup follows only once the main file is replaced, so the two are never rewritten at
    // the same time.
    std::filesystem::path backup = file_;
    backup.replace_filename(kBackupName);
    const auto problem = SettingsFile::write(backup, data);
    if (problem && !backupFailing_) {
        Log::warning(fmt::format("cannot keep a backup of the stored settings: {}", *problem));
    }
    // Cleared by a success, so a new run of failures is logged again. A failed backup does not
    // change the result, because the main file already holds the values.
    backupFailing_ = problem.has_value();
    return true;
}

} // namespace eng
