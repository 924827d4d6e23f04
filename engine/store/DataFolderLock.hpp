// One game at a time per data folder. Two games on one folder would each flush their own
// coin balance over the other's, and the last one to flush would silently win; so a game
// takes the folder for as long as it keeps progress there, and a second one is refused.
//
// The hold is an advisory lock (flock) on `prefs.lock` in the folder, taken on a file kept
// open until this goes; the kernel drops it when the process ends however it ends (SIGKILL
// too), so a killed game never leaves the folder stuck. The holder's process id is written
// into the file so that a refused game can say which process holds it. The file stays in
// the folder: removing it would let a third game lock a new file beside the holder.
//
// Taking the folder is also the check that progress can be kept there at all: a path that
// is not a folder, or a folder this process may not write, is refused the same way.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace eng {

// Why a data folder cannot be taken; the message starts with the folder's path.
class DataFolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* kFileName = "prefs.lock";

    // Makes the folder if needed and takes it for this process until this goes; throws
    // DataFolderError when it is not a folder, cannot be written or another game holds it.
    // A second lock on the same folder in this same process is refused too.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    int fd_ = -1;
};

}  // namespace eng
