// The live hydraulic pump (see the header).
#include "frontend/view/PumpSynth.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {
constexpr float kRate = static_cast<float>(kMixRate);
// A valve opens in about a tenth of a second: the whine swells rather than switching.
constexpr float kEase = easeStep(0.1f);
}  // namespace

PumpSynth::PumpSynth(float whineHz, std::uint32_t seed) : whineHz_(whineHz), noise_(seed) {}

void PumpSynth::render(float* out, std::size_t n, const VoiceInputs& in) {
    const float target = std::clamp(in.deflection, 0.0f, 1.0f);
    const float pitch = std::max(in.pitch, 0.05f);
    for (std::size_t i = 0; i < n; ++i) {
        flow_ += kEase * (target - flow_);
        phase_ += whineHz_ * pitch * (0.85f + 0.3f * flow_) / kRate;
        phase_ -= std::floor(phase_);
        const float p = kTwoPi * static_cast<float>(phase_);
        const float whine = std::sin(p) + 0.45f * std::sin(2.0f * p) + 0.2f * std::sin(3.0f * p);
        hiss_ += 0.5f * (noise_.next() - hiss_);
        hissLow_ += 0.5f * (hiss_ - hissLow_);
        const float hiss = (hiss_ - hissLow_) * 2.0f;  // the band above the low end
        out[i] = (0.12f + 0.5f * flow_) * whine * 0.6f + (0.05f + 0.4f * flow_) * hiss;
    }
}

}  // namespace frontend
