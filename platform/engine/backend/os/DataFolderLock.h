#pragma once

#include <filesystem>
#include <string>

namespace eng {

// Claims a data folder for one running game, with flock on a lock file in
// it. Only the holder may write there: otherwise two games would clear away
// each other's saves in flight and overwrite each other's progress. The
// system releases the claim when the process ends, however it ends.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "settings.lock";

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the folder is not held: another game has it, or the lock file could not be made.
    const std::string& problem() const { return problem_; }
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string problem_;
};

} // namespace eng
