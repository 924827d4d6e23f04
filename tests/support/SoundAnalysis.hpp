// Reading and measuring rendered sound for the audio tests: a WAV file's header and samples,
// levels (RMS, peak), brightness, the onset of a sound, and the fundamental by
// autocorrelation (the strongest repeat period within a range of pitches).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace test {

struct Wav {
    int rate = 0, channels = 0, bits = 0;
    std::vector<std::int16_t> samples;  // interleaved
    std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

inline std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b.at(at + static_cast<std::size_t>(i));
    return v;
}

// A 16-bit PCM WAV file, its chunks in any order (WavWriter's canonical one, or a sound
// library's with an extensible format); throws naming what is wrong.
inline Wav readWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        throw std::runtime_error(file.string() + ": not a WAV file");
    if (le(b, 4, 4) + 8 != b.size()) throw std::runtime_error(file.string() + ": the RIFF size does not match the file");
    Wav w;
    bool data = false;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
        const std::size_t size = le(b, at + 4, 4), body = at + 8;
        if (body + size > b.size()) throw std::runtime_error(file.string() + ": chunk '" + id + "' runs past the end");
        if (id == "fmt ") {
            const std::uint32_t tag = le(b, body, 2);
            if (tag != 1 && tag != 0xfffe) throw std::runtime_error(file.string() + ": not integer PCM");
            w.channels = static_cast<int>(le(b, body + 2, 2));
            w.rate = static_cast<int>(le(b, body + 4, 4));
            w.bits = static_cast<int>(le(b, body + 14, 2));
        } else if (id == "data") {
            if (w.bits != 16) throw std::runtime_error(file.string() + ": not 16-bit samples");
            w.samples.resize(size / 2);
            for (std::size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<std::int16_t>(le(b, body + 2 * i, 2));
            data = true;
        }
        at = body + size + (size & 1);
    }
    if (!data) throw std::runtime_error(file.string() + ": no data chunk");
    return w;
}

// Channels averaged, -1 .. 1.
inline std::vector<float> monoOf(const std::vector<std::int16_t>& interleaved, int channels = 2) {
    std::vector<float> m(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < m.size(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < channels; ++c) sum += interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        m[i] = sum / static_cast<float>(channels) / 32768.0f;
    }
    return m;
}
// One channel, -1 .. 1.
inline std::vector<float> channelOf(const std::vector<std::int16_t>& interleaved, int channel, int channels = 2) {
    std::vector<float> m(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = interleaved[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] / 32768.0f;
    return m;
}

inline std::vector<float> slice(const std::vector<float>& v, double fromSeconds, double toSeconds, int rate = 48000) {
    const auto a = std::min(v.size(), static_cast<std::size_t>(std::max(fromSeconds, 0.0) * rate));
    const auto b = std::min(v.size(), static_cast<std::size_t>(std::max(toSeconds, 0.0) * rate));
    return std::vector<float>(v.begin() + static_cast<std::ptrdiff_t>(a), v.begin() + static_cast<std::ptrdiff_t>(std::max(a, b)));
}

inline double rms(const std::vector<float>& v) {
    double s = 0.0;
    for (float x : v) s += static_cast<double>(x) * x;
    return v.empty() ? 0.0 : std::sqrt(s / static_cast<double>(v.size()));
}

inline int peakOf(const std::vector<std::int16_t>& samples) {
    int p = 0;
    for (std::int16_t s : samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

// Through four one-pole low-passes at `hz` (24 dB an octave above it).
inline std::vector<float> lowPassed(std::vector<float> v, double hz, int rate = 48000) {
    const float a = static_cast<float>(1.0 - std::exp(-6.283185307179586 * hz / rate));
    for (int pass = 0; pass < 4; ++pass) {
        float y = 0.0f;
        for (float& x : v) x = y += a * (x - y);
    }
    return v;
}

// The level (RMS) of the part of `v` at `hz`, by Goertzel's single-frequency DFT.
inline double toneLevel(const std::vector<float>& v, double hz, int rate = 48000) {
    const double w = 6.283185307179586 * hz / rate, c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : v) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
    return v.empty() ? 0.0 : std::sqrt(2.0 * power) / static_cast<double>(v.size());
}

// How much of the level is in fast change: RMS of the first difference over RMS (higher is brighter).
inline double brightness(const std::vector<float>& v) {
    if (v.size() < 2) return 0.0;
    std::vector<float> d(v.size() - 1);
    for (std::size_t i = 1; i < v.size(); ++i) d[i - 1] = v[i] - v[i - 1];
    const double level = rms(v);
    return level > 0.0 ? rms(d) / level : 0.0;
}

// The fundamental in Hz between minHz and maxHz: the shortest lag whose normalised
// autocorrelation comes within 10 % of the best (a period's multiples repeat as well as it).
inline double fundamentalHz(const std::vector<float>& v, double minHz, double maxHz, int rate = 48000) {
    const auto lo = static_cast<std::size_t>(rate / maxHz), hi = static_cast<std::size_t>(rate / minHz);
    if (v.size() < 2 * hi) return 0.0;
    const std::size_t n = v.size() - hi - 2;  // every lag up to hi + 1 stays inside
    std::vector<double> r(hi + 2, 0.0);
    for (std::size_t lag = lo; lag <= hi + 1; ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            xy += static_cast<double>(v[i]) * v[i + lag];
            xx += static_cast<double>(v[i]) * v[i];
            yy += static_cast<double>(v[i + lag]) * v[i + lag];
        }
        r[lag] = xx > 0.0 && yy > 0.0 ? xy / std::sqrt(xx * yy) : 0.0;
    }
    double best = 0.0;
    for (std::size_t lag = lo; lag <= hi; ++lag) best = std::max(best, r[lag]);
    for (std::size_t lag = lo + 1; lag <= hi; ++lag)
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            // Between samples: the vertex of the parabola through the peak and its neighbours.
            const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
            const double shift = (a - 2 * b + c) != 0.0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
            return rate / (static_cast<double>(lag) + shift);
        }
    return 0.0;
}

// Seconds to the first sample after `fromSeconds` louder than `threshold`; -1 if none.
inline double onsetSeconds(const std::vector<float>& v, double fromSeconds, float threshold, int rate = 48000) {
    for (auto i = static_cast<std::size_t>(fromSeconds * rate); i < v.size(); ++i)
        if (std::abs(v[i]) > threshold) return static_cast<double>(i) / rate;
    return -1.0;
}

}  // namespace test
