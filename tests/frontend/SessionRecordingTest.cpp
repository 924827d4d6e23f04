// A play session made of synthetic SDL events going through the desktop input path (mouse
// clicks on the real menu and HUD, keys driving the truck of level 3, keys working the
// excavator's arm in level 1), recorded as a
// scenario and replayed by the headless runner to the same end; and a recording whose scene
// changed afterwards refusing to replay.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scenario/SessionRecorder.hpp"
#include "engine/scenario/TempFolder.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Widget.hpp"
#include "frontend/sdl/DesktopInput.hpp"
#include "frontend/view/KeyboardMapping.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"
#include "game/gameplay/GameController.hpp"
#include "game/levels/LevelManager3.hpp"
#include "game/vehicle/BoomRotation.hpp"
#include "platform/scenario/ScenarioServices.hpp"

namespace fs = std::filesystem;

namespace {

constexpr glm::ivec2 kScreen{1024, 512};
// With the runner's probe: the recordings are replayed.
const game::Module& gameModule() {
    static const game::Module module = game::makeModule(eng::registerScenarioTypes);
    return module;
}
const eng::TypeRegistry& types() { return gameModule().types; }
const std::map<int, std::string>& kGameScenes = gameModule().scenes;

// The desktop game's frame without a window: events into DesktopInput, the platform hooks
// the runner uses, Runtime::frame, and the recorder after it.
struct Session {
    eng::Runtime runtime{types(), eng::RuntimeOptions{.seed = 3}};
    platform::ScenarioServices services;
    frontend::DesktopInput desk;
    eng::SessionRecorder recorder{gameModule().recordedPrefs, "level 3 played with the mouse and the keyboard"};
    long frames = 0;

    Session(const std::map<int, std::string>& scenes, const std::vector<std::pair<std::string, int>>& prefs) {
        runtime.setPrefs(std::make_unique<eng::PrefsStore>());
        runtime.screen().width = kScreen.x;
        runtime.screen().height = kScreen.y;
        gameModule().stage(runtime);  // the catalogue, for the models the scenes draw
        for (const auto& [index, path] : scenes) runtime.scenes().addFile(index, path);
        for (const auto& [key, value] : prefs) runtime.prefs().setInt(key, value);
        services.attach(runtime);
        services.configureAds(eng::AdSettings{});
        recorder.begin(runtime, 0);
        runtime.loadSceneNow(0);
    }
    ~Session() { services.detach(runtime); }

    void frame() {
        // Uneven frame times, as a real window gives: the replay must follow them exactly.
        const float dt = frames++ % 3 == 0 ? 1.0f / 50.0f : 1.0f / 60.0f;
        // The order matters: input is prepared before the runtime consumes it, and the recorder
        // comes last, storing the input of the frame that just ran with the same dt.
        services.beforeFrame(runtime, dt);
        desk.beforeFrame(runtime.input(), dt);
        runtime.frame(dt);
        services.afterFrame(runtime);
        recorder.frame(runtime.input(), dt);
    }
    void frames_(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    template <class Done>
    void until(Done done, double seconds) {
        // The limit counts frames at 60 per second, so simulated time runs slightly longer: 30 s
        // allows 1800 frames, which is about 32 s. A condition that already holds runs no frame.
        for (int i = 0; i < seconds * 60 && !done(); ++i) frame();
        // A fatal assertion leaves this helper but not the test that called it, which carries on
        // with its next line.
        ASSERT_TRUE(done()) << "not within " << seconds << " s";
    }
    void send(const SDL_Event& e) { desk.handle(e, runtime.input(), kScreen, kScreen); }

    // A left click on the centre of a HUD object: down, a frame, up, a frame.
    void click(const std::string& path) {
        eng::SceneObject* o = runtime.scene().find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path << " is not shown";
        eng::Widget* w = o->getComponent<eng::Widget>();
        ASSERT_TRUE(w && w->canvas()) << path;
        const eng::SceneObject& canvas = w->canvas()->object();
        // Subtracting the canvas position turns the object's position into canvas units from the
        // canvas origin, which is what the conversion to screen pixels takes.
        const glm::vec2 pixel = w->canvas()->canvasToScreen(glm::vec2(o->transform().position() - canvas.transform().position()));
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(pixel.x);
        // SDL counts y from the top and the engine from the bottom, so 100 pixels up on a 512
        // pixel screen becomes 412.
        e.button.y = kScreen.y - static_cast<int>(pixel.y);
        send(e);
        frame();
        // The event is reused with a new type, so the release lands on the same pixel as the
        // press.
        e.type = SDL_MOUSEBUTTONUP;
        send(e);
        frame();
    }
    // Runs no frame itself. The key counts as held through all following frames until the matching
    // SDL_KEYUP is sent.
    void key(Uint32 type, SDL_Keycode sym) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        send(e);
    }
    bool shown(const std::string& path) {
        eng::SceneObject* o = runtime.scene().find(path);
        return o && o->activeInHierarchy();
    }
};

struct Replay {
    int exit;
    int passed;
    int failed;
    std::string out;
    std::string err;
};

Replay replay(const fs::path& file) {
    eng::RunnerConfig config;
    config.types = &types();
    config.gameScenes = kGameScenes;
    const eng::RunnerConfig played = game::runnerConfig(gameModule());
    config.makeHooks = played.makeHooks;
    config.adsValues = played.adsValues;
    config.assetCatalog = played.assetCatalog;  // the models the scenes draw
    std::ostringstream out, err;
    eng::ScenarioRunner runner(std::move(config), out, err);
    runner.runFile(file.string());
    return {runner.exitCode(), runner.passed(), runner.failed(), out.str(), err.str()};
}

}  // namespace

TEST(SessionRecording, ALevelPlayedFromSdlEventsReplaysHeadlessToTheSameEnd) {
    eng::TempFolder folder;
    // The folder outlives the inner block because the replay still reads the file. The block
    // itself ends the session first, so its runtime is gone before the runner starts one.
    const fs::path file = folder.path() / "level3.json";
    {
        Session s(kGameScenes, {{"Levelunlocked", 3}, {"coins", 50}, {"sound", 1}, {"music", 1}});
        s.frame();
        s.click("/Canvas/MainPage/Play");
        s.click("/Canvas/LevelPage/Levels/L3");
        // The click asks for another scene, and these frames let the load take effect before the
        // index is checked.
        s.frames_(2);
        ASSERT_EQ(s.runtime.scene().index(), 1);
        ASSERT_TRUE(s.shown("/HUD/Objective/Start"));
        s.click("/HUD/Objective/Start");
        ASSERT_TRUE(game::GameController::timestart);

        eng::SceneObject* level = s.runtime.scene().find("/Levels/Level3");
        auto* manager = level->getComponent<game::LevelManager3>();
        s.key(SDL_KEYDOWN, SDLK_w);
        // The pointer is looked up once and is good while the gameplay scene stays loaded; it is
        // not used after the return to the menu.
        s.until([&] { return manager->Truckreached; }, 30);
        s.key(SDL_KEYUP, SDLK_w);
        s.key(SDL_KEYDOWN, SDLK_s);  // brake in the zone
        // 120 frames are 40 groups of three, about 2.1 s of braking.
        s.frames_(120);
        s.key(SDL_KEYUP, SDLK_s);
        s.until([&] { return s.shown("/HUD/Complete/MainMenu"); }, 12);
        // Read before leaving the level and compared below with the recorded check, so going back
        // to the menu must not change it.
        const int coins = s.runtime.prefs().getInt("coins");
        EXPECT_GT(coins, 50);
        EXPECT_EQ(s.runtime.prefs().getInt("Levelunlocked"), 4);
        s.click("/HUD/Complete/MainMenu");
        s.frames_(2);
        ASSERT_EQ(s.runtime.scene().index(), 0);
        s.recorder.finish(s.runtime);
        s.recorder.write(file);

        // The end checks hold what the session ended with.
        const auto& steps = s.recorder.document()["steps"];
        // finish() puts its four end checks at the tail of the steps. They are the four passes the
        // replay has to report.
        const auto last = steps.end() - 4;
        EXPECT_EQ((*last)["expect"], "scene");
        EXPECT_EQ((*last)["eq"], 0);
        EXPECT_EQ((*(last + 1))["eq"], coins);
        EXPECT_EQ((*(last + 2))["eq"], 4);
        EXPECT_EQ((*(last + 3))["eq"], 3);
    }
    const Replay r = replay(file);
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.passed, 4);
    EXPECT_EQ(r.failed, 0) << r.out;
}

TEST(SessionRecording, ARecordingWhoseSceneChangedDoesNotReplay) {
    eng::TempFolder folder;
    // The scene is copied so that the test can alter it without touching the shipped content.
    const fs::path scene = folder.path() / "yard.json";
    fs::copy_file("content/demo/yard.json", scene);
    const fs::path file = folder.path() / "yard-session.json";
    {
        Session s({{0, scene.string()}}, {{"coins", 120}});
        s.key(SDL_KEYDOWN, SDLK_SPACE);
        s.frames_(30);
        s.recorder.finish(s.runtime);
        s.recorder.write(file);
    }
    // This replay shows that the recording works as it stands, so the refusal below can come from
    // nothing but the changed file.
    const Replay same = replay(file);
    EXPECT_EQ(same.exit, 0) << same.out << same.err;
    EXPECT_EQ(same.passed, 4);

    std::ofstream(scene, std::ios::app) << "\n";  // any change at all, even one that loads the same
    const Replay changed = replay(file);
    EXPECT_EQ(changed.exit, 2);
    // No check passed or failed: the runner stops before the first one, and exit code 2 tells this
    // from a replay that ran.
    EXPECT_EQ(changed.passed + changed.failed, 0);
    EXPECT_NE(changed.err.find("scene 0 (" + scene.string() + ") is not the one this recording was made on"), std::string::npos)
        << changed.err;
    EXPECT_NE(changed.err.find("record the session again"), std::string::npos) << changed.err;
}

// The arm keys reach the excavator through the joysticks and the frame's pad: the boom
// lowers while the keypad's 2 is held, and the recording replays headless to the same pose.
TEST(SessionRecording, AnArmWorkedWithKeysReplaysHeadlessToTheSamePose) {
    eng::TempFolder folder;
    const fs::path file = folder.path() / "level1.json";
    std::string bucketPath;
    glm::vec3 bucketAt{0.0f};
    {
        Session s(kGameScenes, {{"Levelunlocked", 1}, {"coins", 50}, {"sound", 1}, {"music", 1}});
        s.desk.useKeyboard(frontend::loadKeyboardMapping("content/input/keyboard.json"));
        s.frame();
        s.click("/Canvas/MainPage/Play");
        s.click("/Canvas/LevelPage/Levels/L1");
        s.frames_(2);
        ASSERT_EQ(s.runtime.scene().index(), 1);
        s.click("/HUD/Objective/Start");
        ASSERT_TRUE(s.shown("/Controls/ArmControls/Secondary"));

        game::BoomRotation* boom = nullptr;
        for (eng::SceneObject* o : s.runtime.scene().objects())
            if (o->activeInHierarchy() && o->getComponent<game::BoomRotation>()) boom = o->getComponent<game::BoomRotation>();
        ASSERT_NE(boom, nullptr);
        eng::SceneObject* bucket = boom->object().transform().find("Dipper");
        ASSERT_NE(bucket, nullptr);
        bucketPath = bucket->path();
        const float before = bucket->transform().position().y;
        s.key(SDL_KEYDOWN, SDLK_KP_2);  // the secondary stick down: the boom lowers
        s.frames_(60);
        EXPECT_LT(s.runtime.prefs().getFloat("y1"), 0.0f);
        s.key(SDL_KEYUP, SDLK_KP_2);
        s.frames_(30);
        EXPECT_EQ(s.runtime.prefs().getFloat("y1"), 0.0f);  // let go: the stick recentres
        bucketAt = bucket->transform().position();
        EXPECT_LT(bucketAt.y, before - 0.5f) << "the boom did not lower";
        s.recorder.finish(s.runtime);
        s.recorder.write(file);
    }
    // The pose the session ended in, checked by the replay.
    nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
    doc["steps"].push_back({{"expect", bucketPath + ".position"}, {"near", {bucketAt.x, bucketAt.y, bucketAt.z}}, {"tol", 1e-4}});
    std::ofstream(file) << doc.dump(1);
    const Replay r = replay(file);
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.passed, 5) << r.out;
    EXPECT_EQ(r.failed, 0) << r.out;
}
