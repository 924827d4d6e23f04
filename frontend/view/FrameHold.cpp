// The frame loop's hold (see the header).
#include "frontend/view/FrameHold.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {

void FrameHold::setSlowMotion(float factor) {
    // NaN clamps to full speed: a broken value must not freeze the game.
    slow_ = std::isnan(factor) ? 1.0f : std::clamp(factor, kSlowest, 1.0f);
}

std::optional<float> FrameHold::nextFrame(float realDt) {
    if (paused_) {
        if (steps_ == 0) return std::nullopt;
        --steps_;
        return kStepSeconds;
    }
    return realDt * slow_;
}

}  // namespace frontend
