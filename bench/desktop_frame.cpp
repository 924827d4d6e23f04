// The desktop game's frame at 1280 x 720, for the menu and every level in play, against a floor
// measured in the same run on the same frames: the same batches, culled alike, drawn in one
// flat colour with no shadow map or sky, the weather and trails as ever (Renderer::flatFloor). Full and floor frames
// alternate in blocks, so the game's own motion falls on both alike. The goal is at most 2x the
// floor. Also per place: draw calls, instances culled, and the resident memory of the process
// with the place loaded and drawn (on Mesa's llvmpipe the GPU's buffers and textures live there
// too) against the memory before its runtime existed, and the models' GPU bytes.
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/bench_desktop_frame [menu] [LEVEL ...]
// With no place named, the menu and levels 0 ... 19. Vsync off, fixed 1/60 s steps.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "PlayUntil.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Button.hpp"
#include "frontend/desktop/DesktopView.hpp"
#include "frontend/view/FrontendError.hpp"
#include "game/Module.hpp"
#include "game/progress/PrefKeys.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/device/BuildSettings.hpp"

namespace {

constexpr int kWarmUp = 20;
constexpr int kBlocks = 6;
constexpr int kBlockFrames = 10;  // per block and kind: kBlocks x kBlockFrames measured frames each

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

struct Place {
    std::string name;
    int scene = 0;
    int level = -1;
};

struct Figures {
    double fullSeconds = 0, floorSeconds = 0;
    long drawCalls = 0, culled = 0;
    double residentBefore = 0, residentLoaded = 0;
    std::size_t modelBytes = 0;
};

Figures measure(frontend::DesktopView& view, const game::Module& module, const Place& place) {
    using Clock = std::chrono::steady_clock;
    Figures f;
    f.residentBefore = residentMb();
    eng::Runtime runtime(module.types);
    runtime.setPrefs(std::make_unique<eng::PrefsStore>());
    if (place.level >= 0) {
        game::write(runtime.prefs(), game::keys::LevelSelected, place.level);
        game::write(runtime.prefs(), game::keys::Levelunlocked, 19);
    }
    module.stage(runtime, ".");
    platform::PlatformServices services(runtime, platform::loadBuildSettings(platform::BuildSettings::DefaultPath),
                                        std::make_unique<platform::RecordingUrlLauncher>());
    view.newRuntime();
    runtime.loadSceneNow(place.scene);
    if (place.level >= 0) bench::playUntilPressed(runtime, "/HUD/Objective/Start");
    auto frame = [&](bool floor, bool counted) {
        view.renderer().flatFloor = floor;
        view.pollEvents(&runtime);
        runtime.frame(1.0f / 60.0f);
        const auto start = Clock::now();
        const frontend::FrameTimes t = view.draw(runtime);
        const double s = std::chrono::duration<double>(Clock::now() - start).count();
        if (!counted) return;
        (floor ? f.floorSeconds : f.fullSeconds) += s;
        if (!floor) {
            f.drawCalls += t.drawCalls;
            f.culled += t.culled;
        }
    };
    for (int i = 0; i < kWarmUp; ++i) frame(i % 2 == 1, false);
    f.residentLoaded = residentMb();
    f.modelBytes = view.renderer().modelBytes();
    for (int b = 0; b < kBlocks; ++b)
        for (bool floor : {false, true})
            for (int i = 0; i < kBlockFrames; ++i) frame(floor, true);
    view.renderer().flatFloor = false;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Place> places;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "menu") places.push_back({"menu", 0, -1});
        else places.push_back({"level " + a, 1, std::stoi(a)});
    }
    if (places.empty()) {
        places.push_back({"menu", 0, -1});
        for (int l = 0; l < 20; ++l) places.push_back({"level " + std::to_string(l), 1, l});
    }
    const game::Module module = game::makeModule();
    try {
        frontend::WindowOptions w;
        w.vsync = false;
        frontend::DesktopView view(w, ".", true);
        view.finishBeforePresent = true;
        view.soundKeys = {module.sound.effects, module.sound.music};
        view.loadContent(module.catalogue);
        const int frames = kBlocks * kBlockFrames;
        std::printf("desktop frame at %dx%d, %d samples per pixel, %d frames each of full and floor per place\n",
                    view.window().drawableSize().x, view.window().drawableSize().y, view.window().samples(), frames);
        std::printf("  %-9s %9s %9s %6s %7s %7s %10s %11s\n", "place", "full ms", "floor ms", "ratio", "calls", "culled",
                    "resident", "model GPU");
        double worst = 0.0;
        for (const Place& p : places) {
            const Figures f = measure(view, module, p);
            const double ratio = f.fullSeconds / f.floorSeconds;
            worst = std::max(worst, ratio);
            std::printf("  %-9s %9.2f %9.2f %5.2fx %7.1f %7.1f %7.1f MB %8.2f MB  (+%.1f MB over the %.1f MB before it)\n",
                        p.name.c_str(), f.fullSeconds / frames * 1000.0, f.floorSeconds / frames * 1000.0, ratio,
                        static_cast<double>(f.drawCalls) / frames, static_cast<double>(f.culled) / frames, f.residentLoaded,
                        static_cast<double>(f.modelBytes) / (1024.0 * 1024.0), f.residentLoaded - f.residentBefore, f.residentBefore);
        }
        std::printf("  worst ratio %.2fx the floor (goal: at most 2x)\n", worst);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_desktop_frame: %s\n", e.what());
        return 1;
    }
    return 0;
}
