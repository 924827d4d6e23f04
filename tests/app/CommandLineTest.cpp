// The executables' command lines as a player types them. Every refusal here comes before a
// window opens, so the desktop game runs with no display: a refusal that failed to happen
// would end in "no display" (exit 3) instead of the line it should print.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>

#include "engine/store/DataFolderLock.hpp"
#include "support/Shell.hpp"

namespace fs = std::filesystem;

namespace {

using test::Outcome;
using test::shell;

// The desktop game on a machine without a display; `env` goes before it.
Outcome desktop(const std::string& args, const std::string& env = "") {
    return shell("env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0 " + env + " " CONSTRUCTSIM_DESKTOP
                 " --mute " + args);
}

struct TempDir {
    fs::path path;
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() { fs::remove_all(path); }
};

// One line, naming the option and its range in plain numbers.
void expectOnePlainLine(const Outcome& r, const std::string& args, const std::string& says) {
    EXPECT_EQ(r.code, 2) << args << ": " << r.out;
    EXPECT_NE(r.out.find(says), std::string::npos) << args << ": " << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << ": " << r.out;
    EXPECT_FALSE(std::regex_search(r.out, std::regex("[0-9]{12}.*[0-9]{12}"))) << "a range of huge numbers: " << r.out;
}

}  // namespace

TEST(DesktopCommandLine, NumbersOutsideTheirRangeAreRefusedWithOnePlainLine) {
    const std::string frames = "constructsim: --frames: must be a whole number from 1 to 1000000000, not ";
    const std::string size = "constructsim: --size: expected WxH from 64x64 to 16384x16384, not ";
    const struct {
        std::string args, says;
    } cases[] = {
        {"--frames 0", frames + "'0'"},
        {"--frames -3", frames + "'-3'"},
        {"--frames 1000000001", frames + "'1000000001'"},
        {"--frames 99999999999999999999999", frames + "'99999999999999999999999'"},
        {"--frames 2.5", frames + "'2.5'"},
        {"--size 63x720", size + "'63x720'"},
        {"--size 1280x16385", size + "'1280x16385'"},
        {"--size 99999999999x720", size + "'99999999999x720'"},
        {"--size 1280", size + "'1280'"},
        {"--scene -1", "constructsim: --scene: must be a whole number from 0 to 999999, not '-1'"},
        {"--shot-every 0", "constructsim: --shot-every: must be a number above 0, not '0'"},
        {"--level 20", "constructsim: --level: must be a whole number from 0 to 19, not '20'"},
    };
    for (const auto& c : cases) expectOnePlainLine(desktop(c.args), c.args, c.says);
}

TEST(DesktopCommandLine, TheEdgesOfTheRangesAreTaken) {
    // Taken, the game goes on to open its window, which this machine has not got.
    for (const std::string args : {"--frames 1", "--frames 1000000000", "--size 64x64", "--size 16384x16384"}) {
        TempDir dir;
        const Outcome r = desktop(args + " --data-dir " + (dir.path / "data").string());
        EXPECT_EQ(r.code, 3) << args << ": " << r.out;
        EXPECT_NE(r.out.find("constructsim: no display"), std::string::npos) << args << ": " << r.out;
    }
}

// Without a folder to keep its progress, a session's coins would all be lost at the end.
TEST(DesktopCommandLine, ADataDirThatCannotKeepProgressIsRefused) {
    TempDir dir;
    std::ofstream(dir.path / "plain.txt") << "a file";
    const fs::path held = dir.path / "held";
    eng::DataFolderLock otherGame(held);
    const std::string us = "(process " + std::to_string(::getpid()) + ")";
    const fs::path plain = dir.path / "plain.txt";
    const struct {
        std::string args, says;
    } cases[] = {
        {"--data-dir " + plain.string(), "constructsim: --data-dir " + plain.string() + " is not a folder"},
        {"--data-dir /proc", "constructsim: --data-dir /proc cannot be written"},
        {"--data-dir " + held.string(), "constructsim: --data-dir " + held.string() + " is in use by another game " + us},
        {"--data-dir " + held.string() + " --scenario " + plain.string(),
         "constructsim: --data-dir " + held.string() + " is in use by another game " + us},
    };
    for (const auto& c : cases) expectOnePlainLine(desktop(c.args), c.args, c.says);
    // The user's own data folder too.
    eng::DataFolderLock home(dir.path / "xdg" / "constructsim");
    expectOnePlainLine(desktop("", "XDG_DATA_HOME=" + (dir.path / "xdg").string()), "(the user's data folder)",
                       "constructsim: the data folder " + (dir.path / "xdg" / "constructsim").string() + " is in use by another game " + us);
}

// The headless runner playing on a folder: the desktop game started on it is refused and
// names the runner's process; once the runner is killed, the folder is free.
TEST(DesktopCommandLine, AGameOnAFolderARunnerPlaysOnIsRefused) {
    TempDir dir;
    const std::string data = (dir.path / "data").string();
    const char* argv[] = {"env", "ASAN_OPTIONS=detect_leaks=0", CONSTRUCTSIM_SIM, "--monkey", "120", "--data-dir", data.c_str(), nullptr};
    pid_t runner = 0;
    ASSERT_EQ(posix_spawnp(&runner, "env", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    // The runner writes its id into the lock file once it holds the folder (env execs it in
    // the spawned process). Watching the file, not trying the lock, leaves the runner's own
    // take undisturbed.
    const std::string holder = std::to_string(runner) + "\n";
    auto holds = [&] {
        std::ifstream in(dir.path / "data" / eng::DataFolderLock::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {}) == holder;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!holds() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Outcome r = desktop("--data-dir " + data);
    ::kill(runner, SIGKILL);
    int status = 0;
    ::waitpid(runner, &status, 0);
    expectOnePlainLine(r, "--data-dir " + data, "is in use by another game (process " + std::to_string(runner) + ")");
    EXPECT_NO_THROW(eng::DataFolderLock{data}) << "the killed runner let go of the folder";
}
