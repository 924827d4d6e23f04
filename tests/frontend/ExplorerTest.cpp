// The explorer in the desktop game's window, driven by synthetic SDL events under Xvfb: F1
// opens it, a search selects an object, a field typed in changes the scene, a value the
// field refuses shows the loader's own text, the frame loop holds and steps, "Copy as
// scenario step" puts a check on the clipboard that the runner passes, and what it draws over
// the view stands where the selection is.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "frontend/gl/Screenshot.hpp"
#include "game/world/pedistriansmovementscript.hpp"
#include "support/VirtualDisplay.hpp"
#include "tests/frontend/ExplorerWindow.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kSpeed = "field:pedistriansmovementscript.speed";

// Opens the explorer and selects the yard's loader by searching for it.
void selectLoader(test::ExplorerWindow& w) {
    w.start();
    w.turn(2);
    w.key(SDLK_F1);
    ASSERT_TRUE(w.explorer.open());
    w.click("search");
    w.type("load");
    ASSERT_TRUE(w.has("tree:/Yard/Loader")) << "the search does not list the loader";
    w.click("tree:/Yard/Loader");
    ASSERT_EQ(w.explorer.selected(), w.runtime.scene().resolvePath("/Yard/Loader"));
    ASSERT_TRUE(w.has(kSpeed));
}

game::pedistriansmovementscript& loaderScript(test::ExplorerWindow& w) {
    return *w.runtime.scene().resolvePath("/Yard/Loader")->getComponent<game::pedistriansmovementscript>();
}

}  // namespace

TEST(Explorer, F1OpensItASearchSelectsAndATypedValueChangesTheScene) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    EXPECT_FLOAT_EQ(loaderScript(w).speed, 4.0f);
    w.enter(kSpeed, "7.5");
    EXPECT_FLOAT_EQ(loaderScript(w).speed, 7.5f);
    EXPECT_EQ(w.explorer.lastError(), "");
    // The game's keys went nowhere while typing: no key of the text is held in the game.
    EXPECT_FALSE(w.runtime.input().getKey(eng::KeyCode::A));

    // The shown flag in the tree is the object's own "active".
    w.click("shown:/Yard/Loader");
    EXPECT_FALSE(w.runtime.scene().resolvePath("/Yard/Loader")->activeSelf());
    w.key(SDLK_F1);
    EXPECT_FALSE(w.explorer.open());
    EXPECT_FALSE(w.has("search")) << "closed, it draws nothing";
}

TEST(Explorer, AValueTheFieldRefusesShowsTheLoadersText) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    w.click(kSpeed, SDL_BUTTON_RIGHT);
    w.click("menu:json");
    w.turn();
    ASSERT_TRUE(w.has("json")) << "no JSON box after Edit as JSON";
    w.key(SDLK_a, KMOD_LCTRL);
    w.type("\"fast\"");
    w.key(SDLK_RETURN);

    // The same value in the scene file, as the loader reads it.
    json doc = json::parse(std::ifstream("content/demo/yard.json"));
    for (json& o : doc["objects"])
        if (o["name"] == "Yard")
            for (json& c : o["children"])
                if (c["name"] == "Loader") c["components"][0]["speed"] = "fast";
    std::string loader;
    try {
        eng::Runtime other(test::windowModule().types);
        other.setPrefs(std::make_unique<eng::PrefsStore>());
        other.scenes().addInline(0, "content/demo/yard.json", doc);
        other.loadSceneNow(0);
    } catch (const eng::SceneLoadError& e) {
        loader = e.errors().front();
    }
    ASSERT_NE(loader, "");
    EXPECT_EQ(w.explorer.lastError(), loader);
    EXPECT_EQ(loader, "content/demo/yard.json: /Yard/Loader: pedistriansmovementscript.speed: expected number, got a string");
    EXPECT_FLOAT_EQ(loaderScript(w).speed, 4.0f) << "the refused value changed the field";

    // Text that is no JSON at all is refused before any field sees it, saying where it broke.
    w.click(kSpeed, SDL_BUTTON_RIGHT);
    w.click("menu:json");
    w.turn();
    w.key(SDLK_a, KMOD_LCTRL);
    w.type("fast");
    w.key(SDLK_RETURN);
    EXPECT_EQ(w.explorer.lastError().rfind("speed: not JSON: ", 0), 0u) << w.explorer.lastError();
    EXPECT_NE(w.explorer.lastError().find("column"), std::string::npos) << w.explorer.lastError();
    EXPECT_FLOAT_EQ(loaderScript(w).speed, 4.0f);
}

// A reference's menu selects what it names.
TEST(Explorer, AReferenceLeadsToTheObjectItNames) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    w.click("field:pedistriansmovementscript.Pathtofollow", SDL_BUTTON_RIGHT);
    w.click("menu:select");
    EXPECT_EQ(w.explorer.selected(), w.runtime.scene().resolvePath("/Yard/Route"));
}

TEST(Explorer, TheHoldPausesStepsExactlyOneFrameAndSlowsTheGame) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    eng::SceneObject& loader = *w.runtime.scene().resolvePath("/Yard/Loader");
    w.click("pause");
    const std::int64_t frames = w.frames();
    const double time = w.runtime.time().time();
    const glm::vec3 at = loader.transform().position();
    w.turn(10);
    EXPECT_EQ(w.frames(), frames);
    EXPECT_EQ(w.runtime.time().time(), time);
    EXPECT_EQ(loader.transform().position(), at) << "the loader moved while paused";

    w.click("step");
    w.turn();  // the button acts as the turn draws it; the next turn runs the frame
    EXPECT_EQ(w.frames(), frames + 1);
    EXPECT_NEAR(w.runtime.time().time(), time + frontend::FrameHold::kStepSeconds, 1e-9);
    EXPECT_NE(loader.transform().position(), at) << "the step did not move the loader";
    EXPECT_EQ(w.runtime.time().timeScale(), 1.0f) << "the hold is the loop's, not the game's time scale";
    w.turn(5);
    EXPECT_EQ(w.frames(), frames + 1) << "still paused after the step";

    // Running again in slow motion, each frame gets a quarter of the turn's real time.
    w.click("pause");
    w.explorer.hold().setSlowMotion(0.25f);
    const double slowFrom = w.runtime.time().time();
    const std::int64_t slowFrames = w.frames();
    w.turn(4);
    EXPECT_EQ(w.frames(), slowFrames + 4);
    EXPECT_NEAR(w.runtime.time().time() - slowFrom, 4 * test::ExplorerWindow::kDt * 0.25, 1e-6);
    EXPECT_EQ(w.runtime.time().timeScale(), 1.0f);

    // Closing the explorer lets the game run on.
    w.key(SDLK_F1);
    w.turn(3);
    EXPECT_GT(w.frames(), frames + 1);
}

TEST(Explorer, CopyAsScenarioStepPutsACheckTheRunnerPassesOnTheClipboard) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    w.click(kSpeed, SDL_BUTTON_RIGHT);
    w.click("menu:copy");
    char* text = SDL_GetClipboardText();
    const std::string copied = text ? text : "";
    SDL_free(text);
    EXPECT_EQ(copied, R"({"expect": "/Yard/Loader.pedistriansmovementscript.speed", "eq": 4})");
    const json scenario = {{"name", "copied from the explorer"}, {"scenes", {{"0", "content/demo/yard.json"}}},
                           {"steps", json::array({{{"frames", 1}}, json::parse(copied)})}};
    const test::RunnerOutcome r = test::runScenario(scenario);
    EXPECT_EQ(r.exit, 0) << r.out;
    EXPECT_EQ(r.passed, 1) << r.out;

    // A field read back as a float keeps its shortest form, which the runner reads back the same.
    w.click("key:position", SDL_BUTTON_RIGHT);
    w.click("menu:copy");
    text = SDL_GetClipboardText();
    const json position = json::parse(text ? text : "null");
    SDL_free(text);
    EXPECT_EQ(position["expect"], "/Yard/Loader.localPosition");
    const glm::vec3 at = w.runtime.scene().resolvePath("/Yard/Loader")->transform().localPosition();
    ASSERT_EQ(position["eq"].size(), 3u) << position;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(position["eq"][static_cast<std::size_t>(i)].get<float>(), at[i]) << position;
}

// The selection's outline and, switched on, the physics overlay are drawn where the objects
// stand; the picture is the one docs/screenshots/explorer.png shows (written there when
// CONSTRUCTSIM_SHOTS names a folder).
TEST(Explorer, TheOutlineIsDrawnOverTheSelectedObject) {
    if (!test::insideVirtualDisplay()) return;
    test::ExplorerWindow w;
    selectLoader(w);
    w.click("pause");  // the same picture but for what the switch adds
    const fs::path shot = fs::temp_directory_path() / ("explorer-" + std::to_string(::getpid()) + ".png");
    // Orange (the outline) and yellow (triggers) pixels between the panels.
    auto take = [&] {
        w.loop.screenshot = shot;
        w.turn();
        w.loop.screenshot.clear();
        const test::Picture p = test::readPng(shot);
        EXPECT_EQ(p.width, 1280);
        std::pair<int, int> counts{0, 0};
        for (int y = 0; y < p.height; ++y)
            for (int x = 320; x < 860; ++x) {
                const auto c = p.at(x, y);
                counts.first += c[0] > 230 && c[1] > 110 && c[1] < 170 && c[2] < 40;
                counts.second += c[0] > 230 && c[1] > 205 && c[2] < 60;
            }
        return counts;
    };
    const auto plain = take();
    w.click("physics");
    const auto overlaid = take();
    EXPECT_GT(plain.first, 200) << "no outline between the panels";
    EXPECT_GT(overlaid.first, 200) << "no outline between the panels";
    EXPECT_GT(overlaid.second - plain.second, 200) << "the physics overlay shows no trigger (the mission zone)";
    if (const char* keep = std::getenv("CONSTRUCTSIM_SHOTS")) fs::copy_file(shot, fs::path(keep) / "explorer.png", fs::copy_options::overwrite_existing);
    fs::remove(shot);
}
