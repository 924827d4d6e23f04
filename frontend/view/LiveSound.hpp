// A sound made while it plays rather than read from a buffer: the machines' engines and pumps
// and the music. Each frame the mixer hands it what the scene shows of its machine (the
// playback rate the scripts wrote as the source's pitch, throttle, load, speed, stick
// deflection) and asks for the next samples. Pure and seeded: the same inputs give the same
// samples. makeLiveSound() knows which catalogue tones are live.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace frontend {

struct ClipRecipe;

inline constexpr int kMixRate = 48000;  // every sound and the mix run at this rate
inline constexpr float kTwoPi = 6.28318530718f;

// The per-sample step of a one-pole ease that settles in about `seconds`: what a frame's
// value change is spread over, so a step does not click.
inline constexpr float easeStep(float seconds) { return 1.0f / (seconds * static_cast<float>(kMixRate)); }

// What a machine does this frame, as far as its sound needs it.
struct VoiceInputs {
    float pitch = 1.0f;       // the source's pitch: the playback rate
    float throttle = 0.0f;    // 0 .. 1, how hard the engine is asked to drive
    float load = 0.0f;        // 0 .. 1, how hard it labours (pulling, lifting)
    float speedMps = 0.0f;    // how fast the machine moves over the ground
    float deflection = 0.0f;  // 0 .. 1, the furthest any arm stick is pushed
};

class LiveSound {
public:
    virtual ~LiveSound() = default;
    // Adds nothing: writes `n` mono samples (about -1 .. 1) for the next 1/kMixRate steps.
    virtual void render(float* out, std::size_t n, const VoiceInputs& in) = 0;
    // Moves to `seconds` into the sound (a source played from an offset).
    virtual void seek(double /*seconds*/) {}
};

// The live sound of a recipe, or nullptr for a tone that is a plain clip.
std::unique_ptr<LiveSound> makeLiveSound(const ClipRecipe& recipe);
// Whether a tone name is one makeLiveSound() makes.
bool isLiveTone(const std::string_view& tone);

}  // namespace frontend
