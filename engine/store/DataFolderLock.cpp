// Taking a data folder: the checks, the lock and the holder's process id.
#include "engine/store/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>

namespace eng {
namespace fs = std::filesystem;

namespace {

// "process 1234" from the lock file, as its holder wrote it.
std::string holderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(text[i])); ++i) pid += text[i];
    // A holder that took the lock a moment ago may not have written its id yet.
    return pid.empty() ? "a process that has not written its id yet" : "process " + pid;
}

}  // namespace

DataFolderLock::DataFolderLock(const fs::path& folder) : folder_(folder) {
    const std::string name = folder.string();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        std::error_code exists;
        if (fs::exists(folder, exists)) throw DataFolderError(name + " is not a folder");
        throw DataFolderError(name + " cannot be made: " + (ec ? ec.message() : std::string("it is not there")));
    }
    // A folder we may not write would keep this session's progress in memory only, and lose it.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0)
        throw DataFolderError(name + " cannot be written: " + std::strerror(errno));
    const fs::path file = folder / kFileName;
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw DataFolderError(name + " cannot be written: " + file.string() + ": " + std::strerror(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        const std::string holder = error == EWOULDBLOCK ? holderOf(fd_) : std::string();
        ::close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK)
            throw DataFolderError(name + " is in use by another game (" + holder +
                                  "); only one game at a time can keep its progress there");
        throw DataFolderError(name + " cannot be locked: " + file.string() + ": " + std::strerror(error));
    }
    // Only for the message of a game refused later: the lock holds whether or not this is written.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

}  // namespace eng
