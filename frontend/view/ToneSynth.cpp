// The plain clip tones (see the header). Each recipe is a function of time t (seconds) and k
// (0 .. 1 through the clip) plus a little filter state; the comments say what it imitates.
#include "frontend/view/ToneSynth.hpp"

#include <algorithm>
#include <initializer_list>
#include <cmath>

#include "frontend/view/LiveSound.hpp"
#include "frontend/view/SoundNoise.hpp"

namespace frontend {
namespace {

std::int16_t sample(float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

// A struck body: a few inharmonic partials, each with its own decay.
struct Partial {
    float hz, gain, decay;
};
float ring(float t, std::initializer_list<Partial> partials) {
    float v = 0.0f;
    for (const Partial& p : partials) v += p.gain * std::sin(kTwoPi * p.hz * t) * std::exp(-p.decay * t);
    return v;
}

// Filter state carried through one clip.
struct State {
    SoundNoise noise;
    float low = 0.0f, low2 = 0.0f, phase = 0.0f;
    explicit State(std::uint32_t seed) : noise(seed) {}
    float lowNoise(float a) {
        low += a * (noise.next() - low);
        return low;
    }
    float bandNoise(float a, float b) {
        low += a * (noise.next() - low);
        low2 += b * (low - low2);
        return low - low2;
    }
};

// Music from before the composed pieces: a slow arpeggio over the pitch.
float arpeggio(float t, float root) {
    static constexpr float kSteps[] = {0, 4, 7, 12, 7, 4, 2, 5, 9, 14, 9, 5};
    constexpr float kNote = 0.35f;
    const auto n = static_cast<std::size_t>(t / kNote);
    const float local = t - static_cast<float>(n) * kNote;
    const float f = root * 2.0f * std::pow(2.0f, kSteps[n % std::size(kSteps)] / 12.0f);
    const float env = std::min(local * 40.0f, 1.0f) * std::exp(-3.0f * local / kNote);
    return env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t)) * 0.5f;
}

float toneAt(const ClipRecipe& r, float t, float k, float f, State& s) {
    const std::string& tone = r.tone;
    if (r.music && (tone == "sine" || tone.empty())) return arpeggio(t, r.pitch);
    // --- the first programmer tones, kept for catalogues that name them -----------------------
    if (tone == "sine") return std::sin(kTwoPi * f * t) * std::exp(-4.0f * k);
    if (tone == "square") return (std::fmod(f * t, 1.0f) < 0.5f ? 0.35f : -0.35f) + 0.35f * std::sin(kTwoPi * f * 0.5f * t) + s.lowNoise(0.05f);
    if (tone == "chirp") {
        s.phase += kTwoPi * r.pitch * (1.0f + 0.5f * k) / kMixRate;
        return std::sin(s.phase) * std::min(1.0f, (1.0f - k) * 4.0f);
    }
    if (tone == "noise") return s.lowNoise(0.2f) * 1.5f;
    if (tone == "thud") return (std::sin(kTwoPi * 60.0f * t) * 0.7f + s.lowNoise(0.1f)) * std::exp(-8.0f * k);
    // --- impacts ----------------------------------------------------------------------------
    if (tone == "impact") {
        // Steel on steel: a falling low thump, a burst of crunch, panels ringing.
        const float thump = std::sin(kTwoPi * (50.0f * t + 40.0f * (1.0f - std::exp(-t * 20.0f)) / 20.0f)) * std::exp(-t * 7.0f);
        const float crunch = s.lowNoise(0.35f) * std::exp(-t * 14.0f) * 1.6f;
        const float panels = ring(t, {{213.0f, 0.35f, 5.0f}, {587.0f, 0.25f, 7.0f}, {1143.0f, 0.18f, 9.0f}, {1871.0f, 0.1f, 12.0f}});
        return 0.55f * thump + 0.45f * crunch + 0.4f * panels;
    }
    if (tone == "log") {
        // A log landing: a hollow wooden knock, then the bark's scrape dying away.
        const float knock = ring(t, {{165.0f, 0.6f, 18.0f}, {392.0f, 0.35f, 26.0f}, {731.0f, 0.2f, 35.0f}});
        const float body = std::sin(kTwoPi * 70.0f * t) * std::exp(-t * 12.0f);
        return 0.6f * knock + 0.4f * body + s.lowNoise(0.25f) * std::exp(-t * 9.0f) * 0.8f;
    }
    if (tone == "bucket") {
        // The bucket's teeth biting ground: a dull blow and a spray of grit.
        const float blow = std::sin(kTwoPi * (80.0f * t + 50.0f * (1.0f - std::exp(-t * 30.0f)) / 30.0f)) * std::exp(-t * 10.0f);
        const float grit = s.noise.next() * (s.noise.next() > 0.6f ? 1.0f : 0.2f) * std::exp(-t * 8.0f);
        return 0.6f * blow + 0.4f * grit + 0.2f * ring(t, {{640.0f, 0.5f, 15.0f}});
    }
    if (tone == "snowfall") {
        // Snow sliding off the bucket into the bed: a soft rush that swells and settles.
        const float env = std::sin(3.14159265f * std::min(k * 1.4f, 1.0f)) * (1.0f - 0.5f * k);
        return s.bandNoise(0.25f, 0.02f) * env * 1.4f;
    }
    if (tone == "dirtfall") {
        // Earth into the bed: a rumble with stones knocking through it.
        const float env = std::sin(3.14159265f * std::min(k * 1.3f, 1.0f));
        const float stones = (s.noise.next() > 0.985f ? 1.0f : 0.0f) * 0.8f;
        s.phase = std::max(s.phase * 0.995f, stones);
        return env * (s.lowNoise(0.06f) * 2.5f + s.phase * s.noise.next());
    }
    if (tone == "tip") {
        // The body tipping: the ram's hydraulics straining and the hinge's groan.
        const float strain = std::sin(kTwoPi * (f * (1.0f + 0.15f * k)) * t) * 0.3f;
        const float groan = std::sin(kTwoPi * 95.0f * t + 2.0f * std::sin(kTwoPi * 3.0f * t)) * 0.25f;
        const float env = std::min(t * 8.0f, 1.0f) * std::min((1.0f - k) * 6.0f, 1.0f);
        return env * (strain + groan + s.bandNoise(0.4f, 0.05f) * 0.3f);
    }
    if (tone == "tailgate") {
        // The tailgate swinging shut: a hinge squeak, then the slam and its ring.
        const float squeak = t < 0.12f ? std::sin(kTwoPi * (900.0f + 600.0f * t) * t) * 0.15f : 0.0f;
        const float slamT = std::max(t - 0.12f, 0.0f);
        const float slam = t < 0.12f ? 0.0f
                                     : std::sin(kTwoPi * 75.0f * slamT) * std::exp(-slamT * 14.0f) * 0.6f +
                                           ring(slamT, {{310.0f, 0.3f, 9.0f}, {820.0f, 0.2f, 12.0f}, {1530.0f, 0.1f, 16.0f}});
        return squeak + slam + (t < 0.12f ? 0.0f : s.lowNoise(0.4f) * std::exp(-slamT * 30.0f) * 0.6f);
    }
    if (tone == "door") {
        // A cab door: the latch's click and the panel's thunk.
        const float click = s.noise.next() * std::exp(-t * 300.0f);
        const float thunk = std::sin(kTwoPi * 120.0f * t) * std::exp(-t * 22.0f) + 0.3f * std::sin(kTwoPi * 460.0f * t) * std::exp(-t * 30.0f);
        return 0.5f * click + 0.6f * thunk;
    }
    // --- the interface ------------------------------------------------------------------------
    if (tone == "click") return (std::sin(kTwoPi * 2000.0f * t) * 0.7f + s.noise.next() * 0.3f) * std::exp(-t * 120.0f);
    if (tone == "coin") {
        // Two bell notes, the second a fourth above, as the coin lands in the purse.
        const float second = std::max(t - 0.08f, 0.0f);
        const auto bell = [](float hz, float tt) { return (std::sin(kTwoPi * hz * tt) + 0.3f * std::sin(kTwoPi * 2.76f * hz * tt)) * std::exp(-tt * 9.0f); };
        return 0.45f * bell(988.0f, t) * (t < 0.08f ? 1.0f : 0.4f) + (t >= 0.08f ? 0.55f * bell(1319.0f, second) : 0.0f);
    }
    if (tone == "horn") {
        // An air horn: two reedy tones a minor third apart.
        const float env = std::min(t * 30.0f, 1.0f) * std::min((1.0f - k) * 20.0f, 1.0f);
        const auto reed = [](float hz, float tt) { return std::fmod(hz * tt, 1.0f) * 2.0f - 1.0f; };
        s.low += 0.25f * ((reed(f, t) + reed(f * 1.19f, t)) * 0.5f - s.low);
        return env * s.low * 0.9f;
    }
    if (tone == "beeper") {
        // A reversing alarm: 1.2 kHz, half a second on, half off.
        return std::fmod(t, 1.0f) < 0.5f ? 0.5f * (std::sin(kTwoPi * 1200.0f * t) + 0.25f * std::sin(kTwoPi * 3600.0f * t)) : 0.0f;
    }
    if (tone == "fanfare") {
        // A short rising call: tonic, third, fifth, octave, the last held.
        static constexpr float kSteps[] = {0, 4, 7, 12};
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(t / 0.15f), 3);
        const float local = t - static_cast<float>(n) * 0.15f;
        const float hz = f * std::pow(2.0f, kSteps[n] / 12.0f);
        const float env = std::min(local * 60.0f, 1.0f) * (n < 3 ? std::exp(-local * 4.0f) : std::min((1.0f - k) * 5.0f, 1.0f));
        return env * (std::sin(kTwoPi * hz * t) + 0.5f * std::sin(kTwoPi * 2.0f * hz * t) + 0.3f * std::sin(kTwoPi * 3.0f * hz * t)) * 0.45f;
    }
    return 0.0f;
}

}  // namespace

Pcm synthesizeTone(const ClipRecipe& recipe) {
    Pcm pcm;
    pcm.sampleRate = kMixRate;
    const float rate = static_cast<float>(kMixRate);
    const float seconds = recipe.seconds;
    // Loops repeat over whole cycles of the pitch: no click.
    const float f = std::max(1.0f, std::round(recipe.pitch * seconds)) / seconds;
    const auto n = static_cast<std::size_t>(seconds * rate);
    pcm.samples.resize(n);
    State state(0x9e3779b9u);
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        pcm.samples[i] = sample(toneAt(recipe, t, t / seconds, f, state) * 0.8f);
    }
    return pcm;
}

}  // namespace frontend
