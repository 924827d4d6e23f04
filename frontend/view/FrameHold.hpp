// The explorer's hold on the frame loop: pause, step one frame, slow motion. The loop asks
// it how much time the next Runtime::frame gets, or whether to run none; the game's own
// timeScale is never touched, so the game's pause and navigation keep theirs. What the
// runtime is handed is what a recording keeps, so a held session replays as it played.
#pragma once

#include <optional>

namespace frontend {

class FrameHold {
public:
    // A step while paused runs one frame of this much time.
    static constexpr float kStepSeconds = 1.0f / 60.0f;
    static constexpr float kSlowest = 0.05f;

    bool paused() const { return paused_; }
    void setPaused(bool p) { paused_ = p; }
    // One frame, then paused again; pauses if running.
    void requestStep() {
        paused_ = true;
        steps_ = 1;
    }
    // Game time per real second, kSlowest … 1 (1 is full speed).
    float slowMotion() const { return slow_; }
    void setSlowMotion(float factor);

    // The loop, once per turn: the frame time to run with, or nullopt for no frame.
    std::optional<float> nextFrame(float realDt);

private:
    bool paused_ = false;
    int steps_ = 0;
    float slow_ = 1.0f;
};

}  // namespace frontend
