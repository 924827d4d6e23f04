// The default data folder, following the XDG base directory rules.
#include "engine/store/DataFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace eng {

namespace {
std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}
}  // namespace

std::filesystem::path defaultDataFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules ask.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        const std::filesystem::path data(xdg);
        if (data.is_absolute()) return data / "constructsim";
    }
    const std::filesystem::path home = homeFolder();
    return home.empty() ? home : home / ".local" / "share" / "constructsim";
}

}  // namespace eng
