// The desktop game's window with the explorer, driven turn by turn with synthetic SDL
// events through SDL's own queue (the path a player's mouse and keys take), for the
// explorer's tests. Needs a display (support/VirtualDisplay.hpp).
#pragma once

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scenario/TempFolder.hpp"
#include "frontend/desktop/DesktopView.hpp"
#include "frontend/desktop/GameLoop.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/device/BuildSettings.hpp"
#include "platform/device/UrlLauncher.hpp"

namespace test {

inline const game::Module& windowModule() {
    static const game::Module module = game::makeModule();
    return module;
}

struct RunnerOutcome {
    int exit, passed, failed;
    std::string out;
};

// A scenario document played by the headless runner, as constructsim-sim plays a file.
inline RunnerOutcome runScenario(const nlohmann::json& doc) {
    eng::TempFolder folder;
    const std::filesystem::path file = folder.path() / "scenario.json";
    std::ofstream(file) << doc.dump(1);
    static const game::Module module = game::makeModule(eng::registerScenarioTypes);
    std::ostringstream out, err;
    eng::ScenarioRunner runner(game::runnerConfig(module), out, err);
    runner.runFile(file.string());
    return {runner.exitCode(), runner.passed(), runner.failed(), out.str() + err.str()};
}

struct ExplorerWindow {
    static constexpr float kDt = 1.0f / 60.0f;
    frontend::DesktopView view{[] {
                                   frontend::WindowOptions w;
                                   w.vsync = false;
                                   return w;
                               }(),
                               ".", true};
    eng::Runtime runtime{windowModule().types, eng::RuntimeOptions{.seed = 3}};
    std::unique_ptr<platform::PlatformServices> services;
    frontend::Explorer& explorer = view.useExplorer();
    frontend::LoopOptions loop;

    // `scene`: the scene file played as scene 0.
    explicit ExplorerWindow(const std::string& scene = "content/demo/yard.json", int coins = 120) {
        runtime.setPrefs(std::make_unique<eng::PrefsStore>());
        runtime.prefs().setInt("coins", coins);
        runtime.screen().width = view.window().drawableSize().x;
        runtime.screen().height = view.window().drawableSize().y;
        eng::readAssetCatalog(windowModule().catalogue, ".", runtime.assets());
        runtime.scenes().addFile(0, scene);
        services = std::make_unique<platform::PlatformServices>(
            runtime, platform::loadBuildSettings(platform::BuildSettings::DefaultPath), std::make_unique<platform::RecordingUrlLauncher>());
        loop.frames = 1;
        loop.fixedDt = kDt;
    }
    ~ExplorerWindow() { services.reset(); }
    void start() { runtime.loadSceneNow(0); }

    // One turn of the game loop: events, the frame (unless held), the drawing.
    void turn(int n = 1) {
        for (int i = 0; i < n; ++i) frontend::runGameLoop(view, runtime, loop);
    }
    std::int64_t frames() { return runtime.time().frameCount(); }

    void push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        if (SDL_PushEvent(&e) != 1) throw std::runtime_error(std::string("SDL_PushEvent: ") + SDL_GetError());
    }
    void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        push(e);
        turn();
        e.type = SDL_KEYUP;
        e.key.keysym.mod = KMOD_NONE;
        push(e);
        turn();
    }
    void type(const std::string& text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text.c_str());
        push(e);
        turn();
    }
    // Moves to the widget drawn last turn under `key`, presses and releases there.
    void click(const std::string& key, Uint8 button = SDL_BUTTON_LEFT) {
        const auto r = explorer.itemRect(key);
        if (!r) throw std::runtime_error("the explorer drew no '" + key + "'");
        clickAt(r->centre(), button);
    }
    void clickAt(glm::vec2 p, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        push(e);
        turn();
        e = SDL_Event{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        push(e);
        turn();
        e.type = SDL_MOUSEBUTTONUP;
        push(e);
        turn();
    }
    // Clicks a text field, selects what it holds, types `text` and presses Enter.
    void enter(const std::string& field, const std::string& text) {
        click(field);
        key(SDLK_a, KMOD_LCTRL);
        type(text);
        key(SDLK_RETURN);
    }
    bool has(const std::string& key) const { return explorer.itemRect(key).has_value(); }
};

}  // namespace test
