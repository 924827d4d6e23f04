// constructsim: the desktop game. Wiring only: the game module, the progress store, the
// platform services and the front end's window go together here; the loop is
// frontend's, a --scenario replay the engine's runner with the window drawing each frame.
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "DesktopOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scenario/SessionRecorder.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/DataFolder.hpp"
#include "engine/store/DataFolderLock.hpp"
#include "engine/store/SqlitePrefsStore.hpp"
#include "frontend/ui/AdCard.hpp"
#include "frontend/view/ClipCatalog.hpp"
#include "frontend/desktop/DesktopView.hpp"
#include "frontend/view/FrontendError.hpp"
#include "frontend/desktop/GameLoop.hpp"
#include "frontend/gl/Screenshot.hpp"
#include "frontend/desktop/ShutdownSignal.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/scenario/ScenarioServices.hpp"
#include "platform/device/XdgOpenLauncher.hpp"

namespace {

const char* const kRoot = ".";
const char* const kGamepadMapping = "content/input/gamepad.json";
const char* const kKeyboardMapping = "content/input/keyboard.json";

using app::Options;

// The platform's shown ad onto the front end's card.
void showAd(frontend::Hud& hud, platform::PlatformServices& services) {
    const platform::AdCard* card = services.adScreen().card();
    if (card) frontend::showAdCard(hud, {card->network, card->format, card->unit, card->test});
}

void clickAd(platform::PlatformServices& services, glm::vec2 pixel, glm::ivec2 window) {
    if (!services.adScreen().busy()) return;
    if (frontend::adCardClickAt(pixel, window) == frontend::AdCardClick::Close) services.adScreen().close();
    else services.adScreen().click();
}

// Writes the recording; false (with the reason on stderr) if it cannot.
bool writeRecording(const eng::SessionRecorder& recorder, const std::string& file) {
    // The exception stops here because both callers write in the middle of their shutdown and
    // still have to release callbacks or save the store afterwards.
    try {
        recorder.write(file);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        return false;
    }
}

// The "screen" of a scenario file, when it gives one; the runner reports any fault in the file.
std::optional<glm::ivec2> scenarioScreen(const std::string& file) {
    std::ifstream in(file);
    // With exceptions turned off, a missing or malformed file gives a discarded value, which is
    // not an object and so falls out at the next test.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The presence test has to come before the lookup: operator[] on a const json may not be used
    // with an absent key. The size test below guards the array indexes in the same way.
    if (!doc.is_object() || !doc.contains("screen")) return std::nullopt;
    const nlohmann::json& s = doc["screen"];
    if (!s.is_array() || s.size() != 2 || !s[0].is_number_integer() || !s[1].is_number_integer()) return std::nullopt;
    const int w = s[0].get<int>(), h = s[1].get<int>();
    // Sizes outside 16 to 16384 on either side are ignored and the window keeps its usual size:
    // [1080, 1920] is taken, [8, 600] is not.
    if (w < 16 || h < 16 || w > 16384 || h > 16384) return std::nullopt;
    return glm::ivec2(w, h);
}

// --- a scenario played in the window ------------------------------------------------------------
// The platform's runner hooks, plus drawing each frame, pacing it to real time unless --fast,
// and the periodic screenshots.
class WindowedScenario : public eng::ScenarioHooks {
public:
    WindowedScenario(const game::Module& module, frontend::DesktopView& view, const Options& options, bool& recordFailed)
        : view_(view), options_(options), recordFailed_(recordFailed),
          recorder_(module.recordedPrefs, "recorded from " + options.scenario) {}
    void attach(eng::Runtime& runtime) override {
        inner_.attach(runtime);
        if (!options_.record.empty()) recorder_.begin(runtime, 0);
        view_.newRuntime();
        view_.overlay = [this](frontend::Hud& hud) {
            if (inner_.services()) showAd(hud, *inner_.services());
        };
        last_ = std::chrono::steady_clock::now();
    }
    void beforeFrame(eng::Runtime& runtime, float realDt) override {
        inner_.beforeFrame(runtime, realDt);
        if (firstFrame_ && runtime.hasScene()) recorder_.setStartScene(runtime.scene().index());
        firstFrame_ = false;
        dt_ = realDt;
    }
    void afterFrame(eng::Runtime& runtime) override {
        // Whatever fed the input this frame (the scenario's steps) goes into the recording.
        if (!options_.record.empty()) recorder_.frame(runtime.input(), dt_);
        if (!open_) return;  // the window was closed: the scenario finishes unseen
        open_ = view_.pollEvents(nullptr) && !frontend::shutdownRequested();
        std::filesystem::path shot;
        const double t = runtime.time().realtimeSinceStartup();
        if (!options_.shots.empty() && t >= nextShot_) {
            shot = std::filesystem::path(options_.shots) / frontend::periodicShotName(shots_++);
            nextShot_ = t + options_.shotEvery;
        }
        view_.draw(runtime, shot);
        if (!options_.fast) {
            const auto due = last_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(dt_));
            std::this_thread::sleep_until(due);
        }
        last_ = std::chrono::steady_clock::now();
    }
    void detach(eng::Runtime& runtime) override {
        if (!options_.screenshot.empty()) view_.draw(runtime, options_.screenshot);
        if (!options_.record.empty()) {
            recorder_.finish(runtime);
            recordFailed_ = !writeRecording(recorder_, options_.record);
        }
        view_.overlay = nullptr;
        inner_.detach(runtime);
    }
    void stepActs(const nlohmann::json& step) override {
        if (!options_.record.empty()) recorder_.acted(step);
    }
    void configureAds(const eng::AdSettings& settings) override { inner_.configureAds(settings); }
    nlohmann::json adsValue(std::string_view name) override { return inner_.adsValue(name); }
    nlohmann::json deviceValue(std::string_view name) override { return inner_.deviceValue(name); }

private:
    frontend::DesktopView& view_;
    const Options& options_;
    bool& recordFailed_;
    platform::ScenarioServices inner_;
    bool open_ = true;
    float dt_ = 1.0f / 60.0f;
    std::chrono::steady_clock::time_point last_;
    double nextShot_ = 0.0;
    int shots_ = 0;
    eng::SessionRecorder recorder_;
    bool firstFrame_ = true;
};

int playScenario(const game::Module& module, frontend::DesktopView& view, const Options& options) {
    eng::RunnerConfig config = game::runnerConfig(module);  // as the headless runner has it, but for the hooks
    bool recordFailed = false;
    config.makeHooks = [&] { return std::make_unique<WindowedScenario>(module, view, options, recordFailed); };
    if (!options.dataDir.empty()) config.dataDir = options.dataDir;
    config.verbose = options.verbose;
    eng::ScenarioRunner runner(std::move(config), std::cout, std::cerr);
    runner.runFile(options.scenario);
    runner.printSummary();
    if (recordFailed) return 1;
    return runner.exitCode();
}

// --- the game ----------------------------------------------------------------------------------
// `dataDir`: the folder main took for this game, or empty for a store in memory only.
int playGame(const game::Module& module, frontend::DesktopView& view, const Options& options,
             const std::filesystem::path& dataDir) {
    eng::RuntimeOptions ro;
    const auto started = std::chrono::steady_clock::now();
    // A recorded session keeps the runner's clock (the sum of the frame times), so its replay
    // sees the same real time.
    if (options.record.empty())
        ro.realtimeClock = [started] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };
    ro.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    eng::Runtime runtime(module.types, ro);
    runtime.setPrefs(eng::openPrefsStore(dataDir));
    try {
        module.stage(runtime, kRoot);
    } catch (const eng::AssetCatalogError& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        return 2;
    }

    auto services = std::make_unique<platform::PlatformServices>(runtime, platform::loadBuildSettings(platform::BuildSettings::DefaultPath),
                                                                 std::make_unique<platform::XdgOpenLauncher>());
    const platform::AdSimulation defaultAds;  // the desktop game keeps the networks' defaults
    services->configureAds(defaultAds);
    view.overlay = [&](frontend::Hud& hud) { showAd(hud, *services); };
    view.cardShown = [&] { return services->adScreen().busy(); };
    view.onCardClick = [&](glm::vec2 pixel) { clickAd(*services, pixel, view.window().drawableSize()); };

    int start = options.scene.value_or(options.level ? 1 : 0);
    if (options.level) game::write(runtime.prefs(), game::keys::LevelSelected, *options.level);
    view.drawCard("Loading", {"scene " + std::to_string(start)});
    eng::SessionRecorder recorder(module.recordedPrefs, "recorded desktop session");
    if (!options.record.empty()) {
        runtime.screen().width = view.window().drawableSize().x;
        runtime.screen().height = view.window().drawableSize().y;
        recorder.begin(runtime, start);
    }
    try {
        runtime.loadSceneNow(start);
    } catch (const std::exception& e) {
        std::cerr << "constructsim: scene " << start << " does not load:\n" << e.what() << std::endl;
        view.overlay = nullptr;
        view.cardShown = nullptr;
        view.onCardClick = nullptr;
        services.reset();
        return 2;
    }

    frontend::LoopOptions loop;
    loop.frames = options.frames;
    loop.screenshot = options.screenshot;
    loop.shotFolder = options.shots;
    loop.shotEverySeconds = options.shotEvery;
    loop.quitRequested = [&] { return services->desktopDevice().quitRequested(); };
    if (!options.record.empty()) loop.afterFrame = [&](eng::Runtime& r, float dt) { recorder.frame(r.input(), dt); };
    // The explorer's edits go into the recording as the steps that make them, so the replay
    // reaches the same end.
    frontend::Explorer& explorer = view.useExplorer();
    explorer.setOpen(options.inspect);
    if (!options.record.empty()) explorer.onEdit = [&](const nlohmann::json& step) { recorder.acted(step); };
    int status = 0;
    try {
        frontend::runGameLoop(view, runtime, loop);
    } catch (const frontend::FrontendError& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        status = 1;
    }
    // Clean shutdown: the ad workers joined, then the store's last changes saved.
    explorer.onEdit = nullptr;
    view.overlay = nullptr;
    view.cardShown = nullptr;
    view.onCardClick = nullptr;
    view.audio().stopAll();
    services.reset();
    if (!options.record.empty()) {
        recorder.finish(runtime);
        if (!writeRecording(recorder, options.record)) status = 1;
    }
    runtime.prefs().flush();
    return status;
}

// Takes the game's data folder before any window opens, so a folder that cannot keep progress
// (not a folder, not writable, another game's) is refused at once and not after a session
// whose coins would be lost. A replayed scenario with --data-dir has the runner take the
// folder for each run: here it is only checked, and let go.
std::optional<eng::DataFolderLock> takeDataFolder(const Options& options, std::filesystem::path& folder) {
    if (!options.scenario.empty()) {
        if (!options.dataDir.empty()) eng::DataFolderLock check(options.dataDir);
        return std::nullopt;
    }
    folder = options.dataDir.empty() ? eng::defaultDataFolder() : std::filesystem::path(options.dataDir);
    if (folder.empty()) return std::nullopt;  // no home folder: the store says it keeps to memory
    return eng::DataFolderLock(folder);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto code = app::parseOptions(argc, argv, options, std::cout, std::cerr)) return *code;

    std::optional<eng::DataFolderLock> dataFolder;
    std::filesystem::path dataDir;
    try {
        dataFolder = takeDataFolder(options, dataDir);
    } catch (const eng::DataFolderError& e) {
        std::cerr << "constructsim: " << (options.dataDir.empty() ? "the data folder " : "--data-dir ") << e.what() << std::endl;
        return 2;
    }

    frontend::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    // A replay's window has the scenario's screen, so its touches land where they were meant.
    if (!options.scenario.empty() && !options.sizeGiven) {
        if (const auto screen = scenarioScreen(options.scenario)) {
            window.width = screen->x;
            window.height = screen->y;
        }
    }
    window.fullscreen = options.fullscreen;

    const game::Module module = game::makeModule(eng::registerScenarioTypes);

    // SIGINT and SIGTERM are ours, not SDL's: the loop ends and the store is saved.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    frontend::installShutdownSignals();
    try {
        frontend::DesktopView view(window, kRoot, options.mute, options.audioOut);
        view.soundKeys = {module.sound.effects, module.sound.music, module.sound.sticks};
        view.loadContent(module.catalogue);
        if (options.scenario.empty()) {
            view.useGamepads(kGamepadMapping);
            view.input().useKeyboard(frontend::loadKeyboardMapping(kKeyboardMapping));
            return playGame(module, view, options, dataDir);
        }
        return playScenario(module, view, options);
    } catch (const frontend::FrontendError& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        return 3;
    } catch (const frontend::ClipCatalogError& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        return 2;
    } catch (const frontend::InputMappingError& e) {
        std::cerr << "constructsim: " << e.what() << std::endl;
        return 2;
    }
}
