/*
 * Steps the clocks once a frame; a 0.5 s frame adds 0.5 to simulated real time but 1/3 to unscaled
 * time.
 */
#include "engine/time/Time.hpp"

#include <algorithm>

namespace eng {

void Time::beginFrame(float realDt) {
    realDt = std::max(realDt, 0.0f);
    simulatedRealtime_ += realDt;
    unscaledDeltaTime_ = std::min(realDt, kMaxDeltaTime);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace eng
