// Starting the built desktop game in a virtual X server (xvfb-run, Mesa's software renderer)
// and reading the screenshots it writes, for the tests of what the window shows.
#pragma once

#include <stb_image.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "support/Shell.hpp"

namespace test {

// Leaks and races inside the X and GL libraries are theirs; the sanitizers still watch
// everything else, and the game's own code in the in-process tests.
// A game holds its data folder while it runs, so each test process gives the games it starts
// a default folder of its own: parallel tests, or a game someone is playing, never meet there.
struct PrivateDataHome {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("constructsim-desktop-test-" + std::to_string(::getpid()));
    PrivateDataHome() { std::filesystem::create_directories(path); }
    ~PrivateDataHome() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
inline const PrivateDataHome kDataHome;
inline const std::string kEnv =
    "ASAN_OPTIONS=detect_leaks=0 TSAN_OPTIONS=report_bugs=0 XDG_DATA_HOME=" + kDataHome.path.string() + " ";

// The game in its own virtual display; tests run in parallel, so each picks a server number
// of its own and tries another if that one is taken.
// `mute` false: the game makes its sound (for --audio-out; no device is opened then).
// `env`: more variables for the game, "NAME=value " each.
inline Outcome game(const std::string& args, bool mute = true, const std::string& env = "") {
    Outcome r;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int server = 200 + static_cast<int>((::getpid() * 7 + attempt * 131) % 3000);
        r = shell(kEnv + env + "xvfb-run -n " + std::to_string(server) + " -s '-screen 0 1600x900x24' " CONSTRUCTSIM_DESKTOP " " + (mute ? "--mute " : "") + args);
        // xvfb-run's own failures (a display number taken, its temporary folder not cleaned up
        // in time on a busy machine) replace the game's exit code: run the game again then.
        const bool xvfbFailed = r.out.find("Xvfb failed to start") != std::string::npos ||
                                r.out.find("already active") != std::string::npos ||
                                r.out.find("xvfb-run: error") != std::string::npos;
        if (!xvfbFailed) break;
    }
    return r;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    std::array<int, 3> at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

inline Picture readPng(const std::filesystem::path& file) {
    Picture p;
    int n = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &n, 3);
    if (data) {
        p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
        stbi_image_free(data);
    }
    return p;
}

}  // namespace test
