// The live diesel (see the header).
#include "frontend/view/DieselSynth.hpp"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

constexpr float kRate = static_cast<float>(kMixRate);
// Throttle and load change once a frame; eased over ~50 ms.
constexpr float kEase = easeStep(0.05f);

}  // namespace

DieselSynth::DieselSynth(float firingHz, bool tracked, std::uint32_t seed)
    : firingHz_(firingHz), tracked_(tracked), noise_(seed) {}

void DieselSynth::render(float* out, std::size_t n, const VoiceInputs& in) {
    const float pitch = std::max(in.pitch, 0.05f);
    const float f = firingHz_ * pitch;
    const float targetLoad = std::clamp(std::max(in.load, in.throttle * 0.6f), 0.0f, 1.0f);
    const float targetSpeed = std::max(in.speedMps, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        smoothLoad_ += kEase * (targetLoad - smoothLoad_);
        smoothSpeed_ += kEase * (targetSpeed - smoothSpeed_);
        const float load = smoothLoad_;

        // One pulse per firing; a harder-driven engine fires sharper (brighter) pulses.
        const double before = std::floor(phase_);
        phase_ += f / kRate;
        if (std::floor(phase_) != before) pulseGain_ = 0.85f + 0.15f * noise_.next();
        const float frac = static_cast<float>(phase_ - std::floor(phase_));
        const float k = 7.0f + 9.0f * load;
        const float pulse = pulseGain_ * (std::exp(-frac * k) - (1.0f - std::exp(-k)) / k);
        const float body = std::sin(kTwoPi * frac);
        rasp_ += 0.3f * (noise_.next() - rasp_);
        const float rasp = rasp_ * std::exp(-frac * 12.0f) * (0.2f + 0.8f * load);
        const float raw = 0.7f * pulse + 0.45f * body + rasp;
        // The exhaust's tone: dull at idle, opening up under load (and with rpm).
        const float cutoff = (450.0f + 2600.0f * load) * std::min(pitch, 2.0f);
        low_ += (1.0f - std::exp(-kTwoPi * cutoff / kRate)) * (raw - low_);
        float v = low_ * (0.5f + 0.35f * load + 0.15f * std::clamp(in.throttle, 0.0f, 1.0f));

        const float speed = smoothSpeed_;
        if (tracked_) {
            // A link meets the sprocket every 20 cm of travel: a clank that rings briefly.
            const double linkBefore = std::floor(trackPhase_);
            trackPhase_ += speed / 0.2f / kRate;
            if (std::floor(trackPhase_) != linkBefore) clank_ = 0.8f + 0.2f * noise_.next();
            clank_ *= 0.9985f;
            v += clank_ * clank_ * noise_.next() * 0.35f * std::min(speed / 2.0f, 1.0f);
        } else {
            // Tyres: a low roar that rises with speed.
            roll_ += 0.08f * (noise_.next() - roll_);
            rollLow_ += 0.08f * (roll_ - rollLow_);
            v += rollLow_ * 1.6f * std::min(speed / 15.0f, 1.0f);
        }
        out[i] = v;
    }
    phase_ -= std::floor(phase_);
    trackPhase_ -= std::floor(trackPhase_);
}

}  // namespace frontend
