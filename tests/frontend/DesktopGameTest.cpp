// The desktop game itself, run in a virtual X server (xvfb-run, Mesa's software renderer):
// what its screenshots show, a scenario replayed in the window, and its command-line faults.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <thread>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/DesktopGame.hpp"

namespace fs = std::filesystem;

namespace {

using test::game;
using test::kEnv;
using test::Outcome;
using test::Picture;
using test::readPng;
using test::shell;

// Pixels within `tol` of `rgb` in the rectangle [x0, x1) x [y0, y1).
int countColour(const Picture& p, std::array<int, 3> rgb, int x0, int y0, int x1, int y1, int tol = 24) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto c = p.at(x, y);
            if (std::abs(c[0] - rgb[0]) <= tol && std::abs(c[1] - rgb[1]) <= tol && std::abs(c[2] - rgb[2]) <= tol) ++n;
        }
    return n;
}

// The checks' lines and the summary, without the log.
std::string checkLines(const std::string& out) {
    std::string kept, line;
    std::istringstream in(out);
    while (std::getline(in, line))
        if (line.starts_with("PASS ") || line.starts_with("FAIL ") || line.find(" passed, ") != std::string::npos) kept += line + "\n";
    return kept;
}

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// A scenario of the demo yard that places the camera and runs a few frames.
fs::path cameraScenario(const fs::path& folder, const std::string& name, const std::string& position, const std::string& rotation) {
    const fs::path file = folder / (name + ".json");
    std::ofstream(file) << R"({"name": "camera placement", "scenes": {"0": "content/demo/yard.json"}, "steps": [
        {"move": "/MainCamera", "position": )" << position << R"(, "rotation": )" << rotation << R"(},
        {"frames": 3}, {"expect": "/MainCamera.position", "near": )" << position << R"(, "tol": 0.001}]})";
    return file;
}

// The demo HUD's title ("Demo yard", yellow) stands at canvas (-430, 318), 380 x 50.
constexpr std::array<int, 3> kTitleYellow{255, 217, 26};
// The menu's coin balance.
constexpr std::array<int, 3> kCoinsYellow{255, 217, 51};

}  // namespace

// Distinct colours over a grid of every third pixel.
std::size_t colourCount(const Picture& p) {
    std::set<int> colours;
    for (int y = 0; y < p.height; y += 3)
        for (int x = 0; x < p.width; x += 3) {
            const auto c = p.at(x, y);
            colours.insert(c[0] << 16 | c[1] << 8 | c[2]);
        }
    return colours.size();
}

TEST(DesktopGame, TheMenuAndALevelShowTheirScenesAndHuds) {
    struct Case {
        const char* what;
        std::string args;
        // A text of the HUD and where it stands at 1280 x 720: the menu's coin balance ("$ 0",
        // canvas (520, 318), 220 x 44) in its yellow.
        bool coinsText;
    } cases[] = {
        {"menu", "--frames 120", true},
        {"level 0", "--level 0 --frames 120", false},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        const fs::path shot = tmp.path / "shot.png";
        const Outcome r = game("--data-dir " + (tmp.path / "data").string() + " " + c.args + " --screenshot " + shot.string());
        ASSERT_EQ(r.code, 0) << c.what << ": " << r.out;
        const Picture p = readPng(shot);
        ASSERT_EQ(p.width, 1280) << c.what;
        ASSERT_EQ(p.height, 720) << c.what;
        EXPECT_GT(colourCount(p), 50u) << c.what << ": a nearly uniform image";
        if (c.coinsText) {
            EXPECT_GT(countColour(p, kCoinsYellow, 1050, 20, 1270, 64), 40) << c.what;
        }
    }
}

TEST(DesktopGame, TheDemoYardShowsItsSceneAndItsHud) {
    TempDir tmp;
    const fs::path scenario = tmp.path / "yard.json";
    std::ofstream(scenario) << R"({"name": "the yard", "scenes": {"0": "content/demo/yard.json"}, "steps": [{"frames": 20}]})";
    const Outcome r = game("--fast --size 960x540 --scenario " + scenario.string() + " --screenshot " + (tmp.path / "yard.png").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const Picture p = readPng(tmp.path / "yard.png");
    ASSERT_EQ(p.width, 960) << r.out;
    ASSERT_EQ(p.height, 540);
    EXPECT_GT(colourCount(p), 200u) << "a nearly uniform image";
    // At 960 x 540 the canvas scales by 0.75 about the window centre: the title's rectangle
    // is x 15 .. 300, y 13 .. 50, and its letters are there in its colour.
    EXPECT_GT(countColour(p, kTitleYellow, 15, 13, 300, 50), 60);
}

TEST(DesktopGame, TwoCameraPlacementsGiveDifferentViewsUnderTheSameHud) {
    TempDir tmp;
    const fs::path a = cameraScenario(tmp.path, "low", "[0, 4, -18]", "[10, 0, 0]");
    const fs::path b = cameraScenario(tmp.path, "high", "[0, 40, -5]", "[80, 0, 0]");
    for (const auto& [scenario, shot] : {std::pair{a, "low.png"}, std::pair{b, "high.png"}}) {
        const Outcome r = game("--fast --scenario " + scenario.string() + " --screenshot " + (tmp.path / shot).string());
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos) << r.out;
    }
    const Picture low = readPng(tmp.path / "low.png"), high = readPng(tmp.path / "high.png");
    ASSERT_EQ(low.width, 1280);
    ASSERT_EQ(high.width, 1280);
    int differ = 0;
    for (int y = 0; y < low.height; ++y)
        for (int x = 0; x < low.width; ++x) differ += low.at(x, y) != high.at(x, y);
    EXPECT_GT(differ, low.width * low.height / 5);
    // The title's letters stand in the same pixels whatever the camera sees behind the HUD.
    const int letters = countColour(low, kTitleYellow, 20, 17, 400, 67, 4);
    EXPECT_GT(letters, 60);
    int kept = 0;
    for (int y = 17; y < 67; ++y)
        for (int x = 20; x < 400; ++x)
            if (countColour(low, kTitleYellow, x, y, x + 1, y + 1, 4)) kept += countColour(high, kTitleYellow, x, y, x + 1, y + 1, 4);
    EXPECT_EQ(kept, letters) << "the HUD moved with the camera";
}

// With no display, ./play shows a walkthrough in a virtual screen; the window takes the
// scenario's screen, so the two must agree or the screenshots come out letterboxed and small.
TEST(DesktopGame, PlaysWalkthroughIsPlayedAtItsVirtualScreensSize) {
    std::ifstream playFile("play");
    ASSERT_TRUE(playFile) << "no ./play in " << fs::current_path();
    const std::string play((std::istreambuf_iterator<char>(playFile)), std::istreambuf_iterator<char>());
    std::smatch server, scenario;
    ASSERT_TRUE(std::regex_search(play, server, std::regex(R"(-screen 0 (\d+)x(\d+)x)")));
    ASSERT_TRUE(std::regex_search(play, scenario, std::regex(R"(--scenario (\S+\.json))")));
    std::ifstream walkFile(scenario[1].str());
    ASSERT_TRUE(walkFile) << scenario[1];
    const std::string walk((std::istreambuf_iterator<char>(walkFile)), std::istreambuf_iterator<char>());
    std::smatch screen;
    ASSERT_TRUE(std::regex_search(walk, screen, std::regex(R"("screen": \[(\d+), (\d+)\])"))) << scenario[1];
    EXPECT_EQ(screen[1].str() + "x" + screen[2].str(), server[1].str() + "x" + server[2].str()) << scenario[1];
}

TEST(DesktopGame, AScenarioInTheWindowEndsAsItDoesHeadless) {
    const std::string scenario = "content/demo/walkthrough.json";
    const Outcome headless = shell(kEnv + CONSTRUCTSIM_SIM " --verbose " + scenario);
    const Outcome windowed = game("--fast --verbose --scenario " + scenario);
    ASSERT_EQ(headless.code, 0) << headless.out;
    ASSERT_EQ(windowed.code, 0) << windowed.out;
    EXPECT_NE(headless.out.find(" passed, 0 failed"), std::string::npos) << headless.out;
    EXPECT_EQ(checkLines(windowed.out), checkLines(headless.out));  // every check, with the value it got
}

// Level 1's digging phase: both joysticks stand in the bottom corners, grey discs over the
// green ground (at 1280 x 720 their knobs rest at pixels (270, 450) and (1010, 450)).
TEST(DesktopGame, AnExcavatorPhaseShowsBothJoysticks) {
    TempDir tmp;
    const fs::path scenario = tmp.path / "dig.json";
    std::ofstream(scenario) << R"({"name": "level 1 digging", "seed": 1, "prefs": {"Levelunlocked": 1, "LevelSelected": 1},
        "start": 1, "steps": [{"frames": 3}, {"call": "GameController.StartGame"}, {"frames": 5},
        {"expect": "/Controls/ArmControls/Primary/Base.shown", "eq": true}]})";
    const Outcome r = game("--fast --scenario " + scenario.string() + " --screenshot " + (tmp.path / "dig.png").string());
    ASSERT_EQ(r.code, 0) << r.out;
    const Picture p = readPng(tmp.path / "dig.png");
    ASSERT_EQ(p.width, 1280);
    for (const int x : {270, 1010}) {
        int grey = 0;
        for (int y = 420; y < 480; ++y)
            for (int px = x - 30; px < x + 30; ++px) {
                const auto c = p.at(px, y);
                grey += std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) < 24;
            }
        EXPECT_GT(grey, 3000) << "no joystick knob around x " << x;
    }
}

// --scenario A --record B: B holds what fed the input (touches, keys, frame times) and A's
// acting steps, and replays headless to the end the window reached; so does a recording of
// the game played in the window.
TEST(DesktopGame, AScenarioPlayedWhileRecordingGivesARecordingThatReplaysToItsEnd) {
    TempDir dir;
    const fs::path a = dir.path / "a.json", b = dir.path / "b.json";
    std::ofstream(a) << R"({"name": "played and recorded", "scenes": {"0": "content/demo/yard.json"}, "prefs": {"coins": 120},
      "steps": [{"pref": {"coins": 200}}, {"touches": [{"id": 0, "phase": "began", "x": 40, "y": 30}]}, {"frames": 5, "dt": 0.02},
                {"touches": []}, {"keys": {"Space": "down"}}, {"frames": 4}, {"expect": "pref:coins", "eq": 200}]})";
    const Outcome played = game("--fast --scenario " + a.string() + " --record " + b.string());
    ASSERT_EQ(played.code, 0) << played.out;
    std::stringstream text;
    text << std::ifstream(b).rdbuf();
    for (const char* part : {R"({"pref":{"coins":200}})", R"("phase":"began")", R"({"frames":5,"dt":0.019999999552965164})",
                             R"({"keys":{"Space":"down"}})", R"({"expect":"pref:coins","eq":200})", R"("sceneDigests")"})
        EXPECT_NE(text.str().find(part), std::string::npos) << part << " not in\n" << text.str();
    const Outcome replayed = shell(kEnv + CONSTRUCTSIM_SIM " " + b.string());
    EXPECT_EQ(replayed.code, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("4 passed, 0 failed"), std::string::npos) << replayed.out;

    // The game itself recorded: its seed, store and real frame times replay headless too.
    const fs::path c = dir.path / "c.json";
    const Outcome live = game("--data-dir " + (dir.path / "data").string() + " --level 2 --frames 20 --record " + c.string());
    ASSERT_EQ(live.code, 0) << live.out;
    const Outcome again = shell(kEnv + CONSTRUCTSIM_SIM " " + c.string());
    EXPECT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("4 passed, 0 failed"), std::string::npos) << again.out;
}

TEST(DesktopGame, CommandLineFaultsAndAMissingDisplaySayWhatIsWrong) {
    struct Case {
        std::string args;
        const char* says;
    } cases[] = {
        {"--size 12", "--size"},
        {"--size 0x720", "expected WxH"},
        {"--level 25", "--level"},
        {"--frames 0", "--frames"},
        {"--scenario nowhere.json", "nowhere.json"},
        {"--screenshot x.png", "--screenshot needs --frames"},
        {"--inspect --scenario content/demo/walkthrough.json", "--inspect is for play"},
    };
    for (const Case& c : cases) {
        const Outcome r = shell(kEnv + CONSTRUCTSIM_DESKTOP " " + c.args);
        EXPECT_NE(r.code, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << ": " << r.out;
    }
    const Outcome unknownScene = game("--scene 7 --frames 1");
    EXPECT_EQ(unknownScene.code, 2) << unknownScene.out;
    EXPECT_NE(unknownScene.out.find("scene 7 does not load"), std::string::npos) << unknownScene.out;
    // SDL would find an off-screen driver; asking for X11 with no X server is a machine without a display.
    const Outcome r = shell(kEnv + "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 " CONSTRUCTSIM_DESKTOP " --mute --frames 1");
    EXPECT_EQ(r.code, 3) << r.out;
    EXPECT_NE(r.out.find("constructsim: no display"), std::string::npos) << r.out;
}

TEST(DesktopGame, SigintAndSigtermEndTheGameCleanly) {
    // SDL's off-screen video driver needs no X server, so the signal reaches the game itself.
    for (const int sig : {SIGINT, SIGTERM}) {
        TempDir tmp;
        const std::string dataDir = (tmp.path / "data").string();
        const char* argv[] = {"env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0", CONSTRUCTSIM_DESKTOP, "--mute",
                              "--data-dir", dataDir.c_str(), nullptr};
        pid_t pid = 0;
        ASSERT_EQ(posix_spawnp(&pid, "env", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
        // Running once the store is open and a few frames went by.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(tmp.path / "data") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_EQ(::kill(pid, sig), 0);
        int status = 0;
        pid_t done = 0;
        while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (done == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            FAIL() << "signal " << sig << ": the game did not end";
        }
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << sig << " killed it instead of ending it";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
    }
}
