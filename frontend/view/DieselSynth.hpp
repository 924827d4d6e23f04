// A diesel engine made live: firing pulses at the firing frequency (the recipe's pitch in Hz
// at rpm 1, times the source's pitch, so the scripts' idle-to-running ramp is what is heard),
// a sine under them that carries the fundamental, combustion rasp as noise gated by each
// firing, all through a low-pass whose cut-off opens with load. Load also raises the level.
// On top, what the machine does on the ground: tyre roll (wheels) or track clatter (tracks)
// growing with speed. The reversing alarm is a clip of its own, which the machine's
// ReverseBeeper plays, so it is heard once.
#pragma once

#include "frontend/view/LiveSound.hpp"
#include "frontend/view/SoundNoise.hpp"

namespace frontend {

class DieselSynth : public LiveSound {
public:
    // `firingHz` at pitch 1; `tracked`: tracks clatter instead of tyres rolling.
    DieselSynth(float firingHz, bool tracked, std::uint32_t seed);
    void render(float* out, std::size_t n, const VoiceInputs& in) override;

private:
    float firingHz_;
    bool tracked_;
    SoundNoise noise_;
    double phase_ = 0.0;       // firing cycles, fractional part used
    float pulseGain_ = 1.0f;   // this firing's strength: no two strokes alike
    float low_ = 0.0f;         // the output low-pass
    float rasp_ = 0.0f;        // band of the combustion noise
    float roll_ = 0.0f, rollLow_ = 0.0f;  // tyre roar: two one-pole stages
    double trackPhase_ = 0.0;  // track links passing the sprocket
    float clank_ = 0.0f;       // the current link's ring
    float smoothLoad_ = 0.0f, smoothSpeed_ = 0.0f;
};

}  // namespace frontend
