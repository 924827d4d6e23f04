// A faulty asset catalogue: the front end's reading says what and where, and the game and the
// headless runner both stop with exit code 2 on it instead of crashing.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/view/ClipCatalog.hpp"
#include "support/Shell.hpp"

namespace fs = std::filesystem;

namespace {

using test::Outcome;
using test::shell;

// A project folder whose content is the real one but for content/assets.json, which is
// `catalogue`; the programs read the catalogue at that path from where they run.
struct Project {
    fs::path root = fs::temp_directory_path() / ("clip-catalog-test-" + std::to_string(::getpid()));
    explicit Project(const std::string& catalogue) {
        fs::create_directories(root / "content");
        for (const auto& e : fs::directory_iterator("content"))
            if (e.path().filename() != "assets.json") fs::create_symlink(fs::absolute(e.path()), root / "content" / e.path().filename());
        std::ofstream(root / "content" / "assets.json") << catalogue;
        std::ofstream(root / "play.json") << R"({"name": "one frame", "scenes": {"0": {"format": 1, "name": "Empty", "objects": []}},
                                                "steps": [{"frames": 1}]})";
    }
    ~Project() { fs::remove_all(root); }
    Outcome run(const std::string& command) const { return shell("cd '" + root.string() + "' && " + command); }
};

const std::string kPitchHigh = R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1, "pitch": "high"}}})";

}  // namespace

TEST(ClipCatalog, AFaultyCatalogueIsAnErrorNamingTheFileAndField) {
    const struct {
        std::string text;
        const char* says;
    } cases[] = {
        {kPitchHigh, "assets.json: clips.horn.pitch: expected a number (Hz), got a string"},
        {R"({"format": 1, "clips": {"horn": {"tone": "sine", "seconds": 1, "music": "yes"}}})",
         "assets.json: clips.horn.music: expected true or false, got a string"},
        {R"({"format": 1, "sprites": {"coin": {"shape": "circle", "color": [1, "0.8", 0.1, 1]}}})",
         "assets.json: sprites.coin.color: expected [r, g, b, a], floats 0 ... 1"},
        {R"({"format": 1.9})", "assets.json: format: must be 1"},
    };
    for (const auto& c : cases) {
        Project project(c.text);
        try {
            frontend::loadContentCatalog("content/assets.json", project.root);
            ADD_FAILURE() << c.text << ": read";
        } catch (const frontend::ClipCatalogError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("content/") + c.says) << c.text;
        }
    }
}

TEST(ClipCatalog, TheGameAndTheRunnerStopWithExitCode2OnAFaultyCatalogue) {
    const std::string longName(300, 'x');
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {R"({"format": "1"})", "content/assets.json: format: must be 1"},
        {R"({"format": 2e30})", "content/assets.json: format: must be 1"},
        {kPitchHigh, "content/assets.json: clips.horn.pitch: expected a number (Hz), got a string"},
        {R"({"format": 1, "sprites": {"logo": {"file": ")" + longName + R"("}}})",
         "content/assets.json: sprites.logo.file: no file at '" + longName + "'"},
    };
    for (const auto& c : cases) {
        Project project(c.text);
        const Outcome sim = project.run(CONSTRUCTSIM_SIM " play.json");
        EXPECT_EQ(sim.code, 2) << c.text << "\n" << sim.out;
        EXPECT_NE(sim.out.find(c.says), std::string::npos) << sim.out;
        // SDL's off-screen video driver needs no X server; the catalogue is read before any frame.
        const Outcome game = project.run("env SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0 " CONSTRUCTSIM_DESKTOP " --mute --frames 1");
        EXPECT_EQ(game.code, 2) << c.text << "\n" << game.out;
        EXPECT_NE(game.out.find("constructsim: " + c.says), std::string::npos) << game.out;
    }
}
