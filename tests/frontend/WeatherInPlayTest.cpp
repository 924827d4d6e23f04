// What the weather leaves visible: a screenshot in play of a level of each weather group,
// taken by the desktop game in a virtual X server, is no sheet of one colour and still shows
// the driven machine apart from the ground around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_map>

#include "support/DesktopGame.hpp"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path = fs::temp_directory_path() / ("weather-test-" + std::to_string(::getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// The share of the picture's pixels that its most common exact colour covers.
double largestColourShare(const test::Picture& p) {
    std::unordered_map<int, int> counts;
    int most = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const auto c = p.at(x, y);
            most = std::max(most, ++counts[c[0] << 16 | c[1] << 8 | c[2]]);
        }
    return static_cast<double>(most) / (static_cast<double>(p.width) * p.height);
}

using Hue = std::function<bool(std::array<int, 3>)>;
const Hue kTruckBlue = [](std::array<int, 3> c) { return c[2] - c[0] > 70 && c[2] - c[1] > 40; };
const Hue kMachineYellow = [](std::array<int, 3> c) { return c[0] - c[2] > 90 && c[1] - c[2] > 60; };

// The middle of the view, below the HUD's top boxes and clear of its side controls, where
// the cameras keep the driven machine.
constexpr int kX0 = 400, kY0 = 150, kX1 = 880, kY1 = 480;

}  // namespace

TEST(WeatherInPlay, EachWeatherGroupLeavesTheViewReadableAndTheMachineApartFromTheGround) {
    struct Case {
        const char* group;
        int level;
        const char* shows;  // a weather object of the group, shown once Start is pressed
        Hue machine;  // the driven machine's paint, as it reaches the screen
        int least;    // how many of its pixels at least stand in the middle of the view
    } cases[] = {
        {"A (rain, clouds, wind)", 6, "Rain", kTruckBlue, 8000},
        {"B (snowfall, fog, cold light)", 5, "Snowfall", kMachineYellow, 300},
        {"C (B with blizzard, dark sky, snow cover)", 3, "SnowDrifts", kTruckBlue, 8000},
    };
    for (const Case& c : cases) {
        TempDir tmp;
        const fs::path scenario = tmp.path / "play.json", shot = tmp.path / "play.png";
        // In play: the objective's Start pressed, the level's weather shown and a second of it.
        std::ofstream(scenario) << R"({"name": "in play", "seed": 1, "prefs": {"Levelunlocked": 19, "LevelSelected": )" << c.level
                                << R"(}, "start": 1, "steps": [{"frames": 3}, {"call": "GameController.StartGame"}, {"frames": 60},
            {"expect": "/Weather/)" << c.shows << R"(.shown", "eq": true}]})";
        const test::Outcome r = test::game("--fast --scenario " + scenario.string() + " --screenshot " + shot.string());
        ASSERT_EQ(r.code, 0) << c.group << ": " << r.out;
        EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos) << c.group << ": " << r.out;
        const test::Picture p = test::readPng(shot);
        ASSERT_EQ(p.width, 1280) << c.group;
        ASSERT_EQ(p.height, 720) << c.group;
        EXPECT_LE(largestColourShare(p), 0.40) << c.group << " (level " << c.level << "): one colour covers the view";

        // The machine's paint is there, and the ground below the middle is something else.
        int paint = 0;
        for (int y = kY0; y < kY1; ++y)
            for (int x = kX0; x < kX1; ++x) paint += c.machine(p.at(x, y));
        EXPECT_GE(paint, c.least) << c.group << " (level " << c.level << "): the driven machine is lost";
        int groundLikePaint = 0;
        for (int y = 500; y < 620; ++y)
            for (int x = 250; x < 400; ++x) groundLikePaint += c.machine(p.at(x, y));
        EXPECT_LT(groundLikePaint, 150 * 120 / 20) << c.group << " (level " << c.level << "): the ground takes the machine's colour";
    }
}
