// The composed music (see the header).
#include "frontend/view/MusicSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/view/SoundNoise.hpp"

namespace frontend {
namespace {

constexpr double kTau = 6.283185307179586;  // in double: the notes run minutes
constexpr double kRelease = 0.4;  // seconds a note rings on after its length

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
// Scale-degree roots, one chord a bar: I V vi IV, vi IV I V, IV V iii vi.
constexpr std::array<std::array<int, 4>, 3> kProgressions{{{0, 4, 5, 3}, {5, 3, 0, 4}, {3, 4, 2, 5}}};
// Which progression each eight-bar section plays; the form repeats.
constexpr std::array<int, 8> kForm{0, 0, 1, 0, 2, 1, 0, 0};
// Melody rhythms, in beats, each filling a 4/4 bar.
const std::vector<std::vector<double>> kRhythms{
    {1, 1, 2}, {0.5, 0.5, 1, 2}, {1.5, 0.5, 1, 1}, {2, 1, 1}, {1, 0.5, 0.5, 1, 1}, {0.5, 0.5, 0.5, 0.5, 2}};

// Semitones above the tonic of scale degree `d` (any integer; 7 is the octave).
int semitones(int d) {
    const int octave = (d >= 0 ? d / 7 : (d - 6) / 7);
    return octave * 12 + kMajor[static_cast<std::size_t>(d - octave * 7)];
}

float hzOf(float rootHz, int semis) { return rootHz * std::pow(2.0f, static_cast<float>(semis) / 12.0f); }

// A little deterministic dice for composing.
struct Dice {
    SoundNoise noise;
    explicit Dice(std::uint32_t seed) : noise(seed) {}
    int below(int n) { return static_cast<int>((noise.next() * 0.5f + 0.5f) * static_cast<float>(n) * 0.9999f); }
};

double envelope(double tau, double length, double attack) {
    const double a = std::min(tau / attack, 1.0);
    return tau < length ? a : a * std::exp(-(tau - length) / (kRelease * 0.25));
}

}  // namespace

MusicSynth::MusicSynth(float rootHz, float bpm, float seconds, std::uint32_t seed) {
    beat_ = 60.0 / std::clamp(static_cast<double>(bpm), 30.0, 240.0);
    const int bars = std::max(1, static_cast<int>(std::lround(seconds / (4.0 * beat_))));
    length_ = bars * 4.0 * beat_;
    compose(rootHz, bars, seed, bpm >= 100.0f);
}

void MusicSynth::compose(float rootHz, int bars, std::uint32_t seed, bool drive) {
    Dice dice(seed);
    const double bar = 4.0 * beat_;
    // One melody per progression: degrees and rhythm for each of its 8 bars.
    struct Phrase {
        std::vector<std::vector<double>> rhythm;
        std::vector<std::vector<int>> degrees;
    };
    std::array<Phrase, kProgressions.size()> phrases;
    for (std::size_t p = 0; p < phrases.size(); ++p) {
        int degree = 7 + kProgressions[p][0];
        for (int b = 0; b < 8; ++b) {
            const int chordRoot = kProgressions[p][static_cast<std::size_t>(b % 4)];
            const auto& rhythm = kRhythms[static_cast<std::size_t>(dice.below(static_cast<int>(kRhythms.size())))];
            std::vector<int> degrees;
            for (std::size_t i = 0; i < rhythm.size(); ++i) {
                if (i == 0) {
                    // A bar starts on a tone of its chord, the one nearest the tune's last.
                    int best = degree;
                    for (int o = -7; o <= 7; o += 7)
                        for (int c : {0, 2, 4}) {
                            const int cand = chordRoot + c + 7 + o;
                            if (std::abs(cand - degree) < std::abs(best - degree) || best == degree) best = cand;
                        }
                    degree = best;
                } else {
                    degree += dice.below(5) - 2;  // steps and small leaps
                }
                degree = std::clamp(degree, 4, 14);
                degrees.push_back(degree);
            }
            phrases[p].rhythm.push_back(rhythm);
            phrases[p].degrees.push_back(std::move(degrees));
        }
    }

    for (int b = 0; b < bars; ++b) {
        const double t0 = b * bar;
        const std::size_t section = static_cast<std::size_t>((b / 8) % static_cast<int>(kForm.size()));
        const std::size_t prog = static_cast<std::size_t>(kForm[section]);
        const int chordRoot = kProgressions[prog][static_cast<std::size_t>(b % 4)];
        const bool intro = b < 2, last = b == bars - 1;
        // The pad: the chord's three tones around the octave below middle.
        for (int c : {0, 2, 4}) notes_.push_back({t0, bar, hzOf(rootHz, semitones(chordRoot + c) - 12), 0.16f, Part::Pad});
        // The bass: the root, on the beats that drive or on halves that rest.
        const float bassHz = hzOf(rootHz, semitones(chordRoot) - 24);
        if (drive) {
            for (double at : {0.0, 1.5, 2.0, 3.0, 3.5}) notes_.push_back({t0 + at * beat_, 0.4 * beat_, bassHz, 0.5f, Part::Bass});
        } else {
            for (double at : {0.0, 2.0}) notes_.push_back({t0 + at * beat_, 1.8 * beat_, bassHz, 0.45f, Part::Bass});
        }
        // The tune, from the second bar on; the piece's last bar holds its tonic.
        if (!intro) {
            const Phrase& ph = phrases[prog];
            const auto& rhythm = ph.rhythm[static_cast<std::size_t>(b % 8)];
            const auto& degrees = ph.degrees[static_cast<std::size_t>(b % 8)];
            double at = 0.0;
            for (std::size_t i = 0; i < rhythm.size(); ++i) {
                const int d = last ? 7 : degrees[i];
                notes_.push_back({t0 + at * beat_, rhythm[i] * beat_ * 0.9, hzOf(rootHz, semitones(d)), 0.3f, Part::Lead});
                at += rhythm[i];
                if (last) break;
            }
        }
        // Drums: four on the floor with a back beat when driving; a soft pulse otherwise.
        if (!intro) {
            for (int beat = 0; beat < 4; ++beat) {
                const double at = t0 + beat * beat_;
                if (drive || beat % 2 == 0) notes_.push_back({at, 0.2, 0.0f, drive ? 0.8f : 0.4f, Part::Kick});
                if (drive && beat % 2 == 1) notes_.push_back({at, 0.15, 0.0f, 0.45f, Part::Snare});
                notes_.push_back({at + 0.5 * beat_, 0.05, 0.0f, drive ? 0.25f : 0.12f, Part::Hat});
                if (drive) notes_.push_back({at, 0.05, 0.0f, 0.15f, Part::Hat});
            }
        }
    }
    std::stable_sort(notes_.begin(), notes_.end(), [](const Note& a, const Note& b) { return a.start < b.start; });
    for (const Note& n : notes_) longest_ = std::max(longest_, n.length + kRelease);
}

void MusicSynth::seek(double seconds) { position_ = length_ > 0.0 ? std::fmod(std::max(seconds, 0.0), length_) : 0.0; }

float MusicSynth::sampleAt(double t, std::size_t from, std::size_t to) const {
    double v = 0.0;
    // Rounded, so a piece played through and one started at an offset draw the same noise.
    const auto index = static_cast<std::uint64_t>(std::llround(t * kMixRate));
    for (std::size_t i = from; i < to; ++i) {
        const Note& n = notes_[i];
        const double tau = t - n.start;
        if (tau < 0.0 || tau > n.length + kRelease) continue;
        const double w = kTau * n.hz * tau;
        switch (n.part) {
            case Part::Pad:
                v += n.velocity * envelope(tau, n.length, 0.25) *
                     (std::sin(w) + 0.5 * std::sin(2.003 * w) + 0.25 * std::sin(3.0 * w)) * (0.85 + 0.15 * std::sin(kTau * 0.5 * tau));
                break;
            case Part::Bass:
                v += n.velocity * envelope(tau, n.length, 0.005) * std::exp(-tau * 2.5) * (std::sin(w) + 0.35 * std::sin(2.0 * w));
                break;
            case Part::Lead: {
                const double vibrato = 0.12 * std::sin(kTau * 5.0 * tau) * std::min(tau * 3.0, 1.0);
                v += n.velocity * envelope(tau, n.length, 0.02) * (std::sin(w + vibrato) + 0.25 * std::sin(3.0 * w + vibrato));
                break;
            }
            case Part::Kick: {
                const double sweep = kTau * (45.0 * tau + 90.0 * (1.0 - std::exp(-tau * 25.0)) / 25.0);
                v += n.velocity * std::exp(-tau * 9.0) * std::sin(sweep);
                break;
            }
            case Part::Snare:
                v += n.velocity * (0.6 * hashNoise(index * 3 + 1) * std::exp(-tau * 18.0) + 0.4 * std::sin(kTau * 185.0 * tau) * std::exp(-tau * 25.0));
                break;
            case Part::Hat:
                v += n.velocity * 0.5 * (hashNoise(index * 5 + 2) - hashNoise(index * 5 - 3)) * std::exp(-tau * 60.0);
                break;
        }
    }
    return static_cast<float>(v * 0.45);
}

void MusicSynth::render(float* out, std::size_t n, const VoiceInputs& in) {
    const double step = std::max(in.pitch, 0.0f) / kMixRate;
    std::size_t i = 0;
    while (i < n) {
        // Up to the piece's end, then it starts over (whether the source loops is the source's
        // business).
        // In short windows, so each sample looks only at the notes that can sound in its own.
        std::size_t count = std::min<std::size_t>(n - i, 1024);
        if (step > 0.0) count = std::min(count, static_cast<std::size_t>(std::ceil((length_ - position_) / step)));
        count = std::max<std::size_t>(count, 1);
        const double t0 = position_, t1 = position_ + step * static_cast<double>(count);
        const auto from = static_cast<std::size_t>(
            std::lower_bound(notes_.begin(), notes_.end(), t0 - longest_, [](const Note& a, double t) { return a.start < t; }) - notes_.begin());
        const auto to = static_cast<std::size_t>(
            std::upper_bound(notes_.begin(), notes_.end(), t1, [](double t, const Note& a) { return t < a.start; }) - notes_.begin());
        for (std::size_t k = 0; k < count; ++k, ++i) {
            out[i] = sampleAt(position_, from, to);
            position_ += step;
        }
        if (position_ >= length_) position_ -= length_;
    }
}

}  // namespace frontend
