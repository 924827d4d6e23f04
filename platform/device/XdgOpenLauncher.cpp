// Starting the desktop opener (see the header). The child forks once more and exits, so the
// opener is adopted by init and never lingers as a zombie of the game; between fork and exec
// only async-signal-safe calls are made, since the game has other threads.
#include "platform/device/XdgOpenLauncher.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Log.hpp"

namespace platform {

namespace {
// The program's full path, found on PATH as execvp would, but before forking.
std::string resolve(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        const std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    return {};
}
}  // namespace

bool XdgOpenLauncher::launch(const std::string& address) {
    const std::string path = resolve(program_);
    if (path.empty()) {
        eng::log::warning("Cannot open the address: " + program_ + " was not found");
        return false;
    }
    std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>(address.c_str()), nullptr};
    const pid_t child = ::fork();
    if (child < 0) {
        eng::log::warning("Cannot open the address: fork failed");
        return false;
    }
    if (child == 0) {
        if (::fork() == 0) {
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
