// The desktop game's frame at 1280 x 720: where the time goes (logic = Runtime::frame,
// render = gathering and drawing the 3D view, HUD and sound with the GL work waited for,
// present = the swap) as shares of the frame, draw calls per frame, the 3D view's passes per
// frame by kind with the share of the frame each kind takes (each pass waited for on both
// sides), and the frame against an empty scene's frame measured in the same run. Vsync off,
// fixed 1/60 s steps.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_desktop_explorer [SCENE.json [LEVEL [BUTTON]]]
// (bench_desktop_frame sets every level against a flat-colour floor; this one breaks one scene
// down and weighs the closed explorer.)
// The busiest scene by default is the demo yard; give the gameplay scene and a level once it exists.
// With BUTTON (an object path, "/HUD/Objective/Start"), the game first plays undrawn until that
// button shows, presses it and plays one more second, so the frames measured are in play.
// Last, the frame with the explorer made but closed against the frame with none made at all
// (what a build without it would run: the loop's and the view's checks find no explorer),
// in alternating rounds of the same scene, through the game loop itself.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlayUntil.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/desktop/DesktopView.hpp"
#include "frontend/desktop/GameLoop.hpp"
#include "frontend/view/FrontendError.hpp"
#include "game/Module.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/device/BuildSettings.hpp"

namespace {

constexpr int kWarmUp = 30;
constexpr int kFrames = 300;

constexpr std::array<const char*, 4> kPassNames{"shadow map", "main view", "rectangle", "overlay"};

struct Totals {
    double logic = 0, render = 0, present = 0;
    long drawCalls = 0;
    std::array<long, kPassNames.size()> passes{};
    std::array<double, kPassNames.size()> passSeconds{};
    double frame() const { return logic + render + present; }
};

// A runtime with the scene loaded (and, with `press`, played into), its platform services, a
// view that forgot the runtime before it.
struct Played {
    eng::Runtime runtime;
    std::unique_ptr<platform::PlatformServices> services;
    Played(frontend::DesktopView& view, const game::Module& module, const std::string& scene, const nlohmann::json* inlineScene,
           int level, const std::string& press)
        : runtime(module.types) {
        runtime.setPrefs(std::make_unique<eng::PrefsStore>());
        if (level >= 0) game::write(runtime.prefs(), game::keys::LevelSelected, level);
        if (inlineScene) runtime.scenes().addInline(0, scene, *inlineScene);
        else runtime.scenes().addFile(0, scene);
        services = std::make_unique<platform::PlatformServices>(
            runtime, platform::loadBuildSettings(platform::BuildSettings::DefaultPath), std::make_unique<platform::RecordingUrlLauncher>());
        view.newRuntime();
        eng::readAssetCatalog(module.catalogue, ".", runtime.assets());
        runtime.loadSceneNow(0);
        if (!press.empty()) bench::playUntilPressed(runtime, press);
    }
    ~Played() { services.reset(); }  // before the runtime
};

Totals measure(frontend::DesktopView& view, const game::Module& module, const std::string& scene, const nlohmann::json* inlineScene,
               int level, const std::string& press = {}, int frames = kFrames) {
    Played played(view, module, scene, inlineScene, level, press);
    eng::Runtime& runtime = played.runtime;
    Totals t;
    // The game's own loop, so the frame holds all it does (the explorer's checks among it).
    frontend::LoopOptions loop;
    loop.frames = kWarmUp + frames;
    loop.fixedDt = 1.0f / 60.0f;
    int i = 0;
    loop.onFrame = [&](const frontend::FrameTimes& f, double logic) {
        if (i++ < kWarmUp) return;
        t.logic += logic;
        t.render += f.renderSeconds;
        t.present += f.presentSeconds;
        t.drawCalls += f.drawCalls;
        for (const frontend::PassTime& p : f.passes) {
            ++t.passes[static_cast<std::size_t>(p.kind)];
            t.passSeconds[static_cast<std::size_t>(p.kind)] += p.seconds;
        }
    };
    frontend::runGameLoop(view, runtime, loop);
    return t;
}

struct ExplorerCost {
    double closedMs = 0, noneMs = 0, medianRatio = 0;
    int pairs = 0;
};

// Blocks of kBlockFrames frames of one runtime, the explorer made (closed) in every other one.
ExplorerCost explorerCost(frontend::DesktopView& view, const game::Module& module, const std::string& scene, int level,
                            const std::string& press) {
    constexpr int kPairs = 40, kBlockFrames = 15;
    Played played(view, module, scene, nullptr, level, press);
    eng::Runtime& runtime = played.runtime;
    double blockSeconds = 0;
    frontend::LoopOptions loop;
    loop.frames = kBlockFrames;
    loop.fixedDt = 1.0f / 60.0f;
    loop.onFrame = [&](const frontend::FrameTimes& f, double logic) { blockSeconds += logic + f.renderSeconds + f.presentSeconds; };
    frontend::runGameLoop(view, runtime, loop);  // warm
    ExplorerCost cost;
    std::vector<double> ratios;
    for (int pair = 0; pair < kPairs; ++pair) {
        double closed = 0, none = 0;
        // Which comes first alternates too.
        for (const bool made : {pair % 2 == 0, pair % 2 != 0}) {
            if (made) view.useExplorer().setOpen(false);
            else view.dropExplorer();
            blockSeconds = 0;
            frontend::runGameLoop(view, runtime, loop);
            (made ? closed : none) = blockSeconds;
        }
        cost.closedMs += closed;
        cost.noneMs += none;
        ratios.push_back(closed / none);
    }
    view.dropExplorer();
    std::sort(ratios.begin(), ratios.end());
    cost.pairs = kPairs;
    cost.medianRatio = (ratios[kPairs / 2 - 1] + ratios[kPairs / 2]) / 2;
    cost.closedMs *= 1000.0 / (kPairs * kBlockFrames);
    cost.noneMs *= 1000.0 / (kPairs * kBlockFrames);
    return cost;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "content/demo/yard.json";
    const int level = argc > 2 ? std::stoi(argv[2]) : -1;
    const std::string press = argc > 3 ? argv[3] : "";
    const game::Module module = game::makeModule();
    try {
        frontend::WindowOptions w;
        w.vsync = false;
        frontend::DesktopView view(w, ".", true);
        view.finishBeforePresent = true;
        view.renderer().timePasses = true;
        view.soundKeys = {module.sound.effects, module.sound.music};
        view.loadContent(module.catalogue);
        const nlohmann::json empty = {{"format", 1},
                                      {"objects", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}};
        const Totals base = measure(view, module, "empty scene", &empty, -1);
        const Totals busy = measure(view, module, scene, nullptr, level, press);
        const double frameMs = busy.frame() / kFrames * 1000.0;
        std::printf("desktop frame, %s%s%s at %dx%d, %d frames\n", scene.c_str(), press.empty() ? "" : " after pressing ",
                    press.c_str(), view.window().drawableSize().x, view.window().drawableSize().y, kFrames);
        std::printf("  frame       %8.3f ms  (%.2fx the empty scene's %.3f ms)\n", frameMs, busy.frame() / base.frame(),
                    base.frame() / kFrames * 1000.0);
        std::printf("  logic       %7.1f %%\n", 100.0 * busy.logic / busy.frame());
        std::printf("  render      %7.1f %%\n", 100.0 * busy.render / busy.frame());
        std::printf("  present     %7.1f %%\n", 100.0 * busy.present / busy.frame());
        std::printf("  draw calls  %8.1f per frame (empty scene: %.1f)\n", static_cast<double>(busy.drawCalls) / kFrames,
                    static_cast<double>(base.drawCalls) / kFrames);
        long cameraPasses = 0;
        for (std::size_t k = 1; k < kPassNames.size(); ++k) cameraPasses += busy.passes[k];
        std::printf("  camera passes %6.2f per frame (empty scene: %.2f)\n", static_cast<double>(cameraPasses) / kFrames,
                    static_cast<double>(base.passes[1] + base.passes[2] + base.passes[3]) / kFrames);
        for (std::size_t k = 0; k < kPassNames.size(); ++k)
            std::printf("    %-11s %5.2f per frame, %5.1f %% of the frame\n", kPassNames[k],
                        static_cast<double>(busy.passes[k]) / kFrames, 100.0 * busy.passSeconds[k] / busy.frame());

        // Closed explorer against none, in short alternating blocks of one running scene, so
        // the machine's drift and the scene's own changes fall on both alike; the median of the
        // blocks' ratios tells the difference, which the noise of a shared machine dwarfs.
        const ExplorerCost cost = explorerCost(view, module, scene, level, press);
        std::printf("  explorer closed %7.3f ms against none made %.3f ms per frame: median ratio %.4fx over %d block pairs"
                    " (goal: within 1.01x)\n",
                    cost.closedMs, cost.noneMs, cost.medianRatio, cost.pairs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_desktop_frame: %s\n", e.what());
        return 1;
    }
    return 0;
}
