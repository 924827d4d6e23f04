// The desktop main loop (see the header).
#include "frontend/desktop/GameLoop.hpp"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "frontend/desktop/ShutdownSignal.hpp"

namespace frontend {

// Runs the game turn by turn: events first, then the turn's time, the game's logic unless the
// explorer holds it, and last the drawing. A closed window or a signal ends the loop before that
// turn runs or draws, while a quit is noticed only after the draw, so its last frame still reaches
// the screen. Periodic screenshots take their running number from the loop and their file name
// from the helper.
std::filesystem::path periodicShotName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "shot-%04d.png", n);
    return name;
}

LoopEnd runGameLoop(DesktopView& view, eng::Runtime& runtime, const LoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double nextShot = 0.0;
    int shots = 0;
    for (long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        if (!view.pollEvents(&runtime)) return LoopEnd::Closed;
        if (shutdownRequested()) return LoopEnd::Signal;
        const auto now = Clock::now();
        const float realDt = options.fixedDt.value_or(std::chrono::duration<float>(now - last).count());
        // Moved on in held turns too, so a long pause does not reach the game as one huge step on
        // release.
        last = now;
        Explorer* explorer = view.explorer();
        const std::optional<float> dt = explorer ? explorer->hold().nextFrame(realDt) : realDt;

        const auto logicStart = Clock::now();
        if (dt) {
            view.beforeFrame(runtime, *dt);
            runtime.frame(*dt);
            for (const std::string& failed : runtime.takeFailedLoads()) eng::log::error(failed);
            if (options.afterFrame) options.afterFrame(runtime, *dt);
        }
        const double logic = std::chrono::duration<double>(Clock::now() - logicStart).count();

        std::filesystem::path shot;
        if (options.frames >= 0 && frame == options.frames - 1) shot = options.screenshot;
        const double t = runtime.time().realtimeSinceStartup();
        if (shot.empty() && !options.shotFolder.empty() && t >= nextShot) {
            shot = options.shotFolder / periodicShotName(shots++);
            // Counted from the shot just taken: one at 3.2 s with 3 s between puts the next at 6.2
            // s, and a slow turn causes no burst.
            nextShot = t + options.shotEverySeconds;
        }
        const FrameTimes times = view.draw(runtime, shot);
        if (options.onFrame) options.onFrame(times, logic);
        if (runtime.quitRequested() || (options.quitRequested && options.quitRequested())) return LoopEnd::Quit;
    }
    return LoopEnd::Frames;
}

}  // namespace frontend
