#pragma once

#include <filesystem>
#include <memory>

namespace engine {

// Only one running copy of the game writes a data folder: the one that holds this lock for its
// whole run. A second copy started on the same folder (or a second browser tab on the same
// storage) finds it held and plays without saving, so two copies never write over each other's
// progress. The lock goes with the process, however it ends.
class DataFolderLock {
public:
    // Null when another running copy holds the folder. A folder where no lock file can be made
    // (it cannot be written at all) is taken as free: its saves fail on their own and say so.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}

    int fd_;  // below 0: nothing to release
};

}  // namespace engine
