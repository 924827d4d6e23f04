// The desktop game's main loop: events, one Runtime::frame with the real time since the
// previous frame, then the view; until the window closes, the game quits (the exit dialog's
// "Yes"), SIGINT/SIGTERM arrive, or a set number of turns ran. Screenshots on request.
// The explorer's hold (pause, one step, slow motion) is the loop's: a held turn runs no
// Runtime::frame, a slowed one hands it less time; the game's timeScale is left alone.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "frontend/desktop/DesktopView.hpp"

namespace eng {
class Runtime;
}

namespace frontend {

struct LoopOptions {
    long frames = -1;                         // stop after this many turns; -1 until closed
    std::optional<float> fixedDt;             // each turn's real time instead of the clock's (tests)
    std::filesystem::path screenshot;         // written at the last of `frames`
    std::filesystem::path shotFolder;         // a screenshot every `shotEverySeconds` there
    double shotEverySeconds = 3.0;
    std::function<bool()> quitRequested;      // platform quits (the exit dialog)
    std::function<void(const FrameTimes&, double logicSeconds)> onFrame;  // timing, the bench
    std::function<void(eng::Runtime&, float dt)> afterFrame;   // after each Runtime::frame (the recorder)
};

enum class LoopEnd { Closed, Quit, Signal, Frames };

LoopEnd runGameLoop(DesktopView& view, eng::Runtime& runtime, const LoopOptions& options);

// "shot-0003.png": the name of the n-th periodic screenshot.
std::filesystem::path periodicShotName(int n);

}  // namespace frontend
