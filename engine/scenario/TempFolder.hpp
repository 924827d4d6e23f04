// A private folder under the system's temporary directory, removed with everything in it
// when this goes. Holds a scenario's store when no --data-dir is given.
#pragma once

#include <filesystem>

namespace eng {

class TempFolder {
public:
    // Throws std::runtime_error if the folder cannot be made.
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace eng
