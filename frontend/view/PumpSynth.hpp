// A hydraulic pump made live: a gear pump's whine (its tooth frequency and two overtones, the
// recipe's pitch in Hz times the source's pitch) over the hiss of oil through the valves. The
// further an arm stick is pushed the more oil flows: the whine climbs a little and grows
// louder, the hiss too; at rest only a faint idle whine is left.
#pragma once

#include "frontend/view/LiveSound.hpp"
#include "frontend/view/SoundNoise.hpp"

namespace frontend {

class PumpSynth : public LiveSound {
public:
    PumpSynth(float whineHz, std::uint32_t seed);
    void render(float* out, std::size_t n, const VoiceInputs& in) override;

private:
    float whineHz_;
    SoundNoise noise_;
    double phase_ = 0.0;
    float flow_ = 0.0f;  // eased deflection
    float hiss_ = 0.0f, hissLow_ = 0.0f;
};

}  // namespace frontend
