// Game time. The engine never reads a clock on its own: the front end passes the real frame
// time to Runtime::frame, and realtimeSinceStartup comes from an injectable clock (the wall
// clock in the desktop game, the sum of frame times in the headless runner).
#pragma once

#include <cstdint>
#include <functional>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    // Inside FixedUpdate and physics callbacks this is fixedDeltaTime, as scripts expect.
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    double time() const { return time_; }  // scaled seconds since start
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return clock_ ? clock_() : simulatedRealtime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }

    // --- runtime side -------------------------------------------------------------------
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void beginFrame(float realDt);
    void setInFixedStep(bool in) { inFixedStep_ = in; }

private:
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double simulatedRealtime_ = 0.0;
    float timeScale_ = 1.0f;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
    std::function<double()> clock_;
};

}  // namespace eng
