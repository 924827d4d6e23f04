// Reading the clip catalogue and making its sounds (see the header).
#include "frontend/ClipCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace frontend {
using nlohmann::json;

// Reads a JSON catalogue of named sounds and turns its entries into mono 16-bit samples. Loading
// throws ClipCatalogError at the first bad field, so makeClip can count on a loaded spec having
// exactly one source, and notes if it is a melody. makeClip then either decodes an Ogg Vorbis file
// and averages its channels, or computes a waveform sample by sample at Pcm's default rate. Lookup
// is by exact name and yields a pointer into the catalogue's own list, or null, so changing that
// list can invalidate it.
const ClipSpec* ClipCatalog::find(const std::string& name) const {
    for (const ClipSpec& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// Each name needs a matching branch in makeClip; one without it would load and then play as
// silence.
const char* const kSynths[] = {"tone", "chirp", "noise", "engine", "melody"};

float number(const json& v, const std::string& where, float lo, float hi) {
    if (!v.is_number()) throw ClipCatalogError(where + ": expected a number, got " + v.dump());
    const double d = v.get<double>();
    // Tested as a double before narrowing, and negated so that NaN would fail as well.
    if (!(d >= lo && d <= hi)) throw ClipCatalogError(where + ": " + v.dump() + " is outside " + std::to_string(lo) + " .. " + std::to_string(hi));
    return static_cast<float>(d);
}

}  // namespace

ClipCatalog loadClipCatalog(const std::filesystem::path& file) {
    const std::string f = file.string();
    std::ifstream in(file);
    if (!in) throw ClipCatalogError(f + ": cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = json::parse(text.str());
    } catch (const json::exception& e) {
        throw ClipCatalogError(f + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object())
        throw ClipCatalogError(f + ": expected an object with \"clips\"");
    ClipCatalog cat;
    // The JSON object keeps its keys unique and sorted, so clips come out in name order, whatever
    // order the file uses.
    for (const auto& [name, v] : doc["clips"].items()) {
        const std::string where = f + ": clips." + name;
        if (!v.is_object()) throw ClipCatalogError(where + ": expected an object");
        ClipSpec c;
        c.name = name;
        for (const auto& [key, value] : v.items()) {
            const std::string at = where + "." + key;
            if (key == "synth") {
                if (!value.is_string() || std::find(std::begin(kSynths), std::end(kSynths), value.get<std::string>()) == std::end(kSynths))
                    throw ClipCatalogError(at + ": expected one of tone, chirp, noise, engine, melody, got " + value.dump());
                c.synth = value.get<std::string>();
            } else if (key == "file") {
                // A value that is not a string becomes an empty path and fails the same check
                // below.
                const std::string p = value.is_string() ? value.get<std::string>() : std::string();
                // Files stay inside the content folder.
                if (p.empty() || std::filesystem::path(p).is_absolute() || p.find("..") != std::string::npos)
                    throw ClipCatalogError(at + ": expected a path inside the content folder, got " + value.dump());
                c.file = p;
            } else if (key == "seconds") c.seconds = number(value, at, 0.01f, 120.0f);
            else if (key == "frequency") c.frequency = number(value, at, 10.0f, 10000.0f);
            else if (key == "frequencyEnd") c.frequencyEnd = number(value, at, 10.0f, 10000.0f);
            else if (key == "noteSeconds") c.noteSeconds = number(value, at, 0.01f, 10.0f);
            else if (key == "volume") c.volume = number(value, at, 0.0f, 1.0f);
            else if (key == "music") {
                if (!value.is_boolean()) throw ClipCatalogError(at + ": expected true or false");
                c.music = value.get<bool>();
            } else if (key == "notes") {
                if (!value.is_array() || value.empty()) throw ClipCatalogError(at + ": expected a list of MIDI notes");
                // A fraction is dropped: 60.5 becomes note 60.
                for (const json& n : value) c.notes.push_back(static_cast<int>(number(n, at, 0.0f, 127.0f)));
            } else {
                throw ClipCatalogError(at + ": unknown field");
            }
        }
        // The two are equal when both are empty or both are given, and either case is an error.
        if (c.synth.empty() == c.file.empty()) throw ClipCatalogError(where + ": give exactly one of \"synth\" and \"file\"");
        if (c.synth == "melody" && c.notes.empty()) throw ClipCatalogError(where + ": a melody needs \"notes\"");
        cat.clips.push_back(std::move(c));
    }
    return cat;
}

// --- synthesis --------------------------------------------------------------------------------
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small deterministic noise source, so a clip sounds the same every run.
struct Noise {
    // The seed must not be zero: the shifts and xors in next would then return zero for good.
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0 .. 2, and the subtraction centres it on
        // zero.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// The clamp must come before the cast, as converting a float outside the 16-bit range is
// undefined. 0.5 becomes 16383.
std::int16_t sample(float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

}  // namespace

Pcm makeClip(const ClipSpec& spec, const std::filesystem::path& contentFolder) {
    Pcm pcm;
    if (!spec.file.empty()) {
        const std::filesystem::path path = contentFolder / spec.file;
        int channels = 0, rate = 0;
        short* data = nullptr;
        // Returns the frames per channel and allocates an interleaved buffer, which is released
        // with std::free below.
        const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
        if (frames <= 0 || !data || channels <= 0)
            throw ClipCatalogError(path.string() + ": clip '" + spec.name + "' does not decode as Ogg Vorbis");
        pcm.sampleRate = rate;
        pcm.samples.resize(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            // Summed as int, since two loud 16-bit samples can exceed 16 bits: 30000 and 20000
            // average to 25000.
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += data[i * channels + c];
            pcm.samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sum / channels);
        }
        std::free(data);
        return pcm;
    }
    const float rate = static_cast<float>(pcm.sampleRate);
    float seconds = spec.seconds;
    // A melody ignores its own seconds: 4 notes of 0.25 s make a 1 s clip.
    if (spec.synth == "melody") seconds = spec.noteSeconds * static_cast<float>(spec.notes.size());
    const auto n = static_cast<std::size_t>(seconds * rate);
    pcm.samples.resize(n);
    Noise noise;
    // Both carry over from sample to sample: the angle of the oscillator and the state of the
    // noise filter.
    float phase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float k = t / seconds;  // 0 .. 1 through the clip
        float v = 0.0f;
        if (spec.synth == "tone") {
            phase += kTwoPi * spec.frequency / rate;
            v = std::sin(phase) * std::exp(-5.0f * k);
        } else if (spec.synth == "chirp") {
            const float f = spec.frequency + (spec.frequencyEnd - spec.frequency) * k;
            // Adding up the phase keeps the wave continuous while the pitch moves; from 400 to 800
            // Hz, the midpoint runs at 600.
            phase += kTwoPi * f / rate;
            v = std::sin(phase) * (1.0f - k);
        } else if (spec.synth == "noise") {
            // A simple low-pass: each step goes a quarter of the way to the new noise value, which
            // softens the hiss.
            low += 0.25f * (noise.next() - low);
            v = low * 2.0f * std::exp(-4.0f * k);
        } else if (spec.synth == "engine") {
            // Whole cycles of the firing frequency, so the loop has no click.
            const float f = std::round(spec.frequency * seconds) / seconds;
            // Position within the current cycle: f = 90 and t = 0.0125 give 1.125, so x is 0.125
            // and the pulse below is in its high 30 %.
            const float x = std::fmod(f * t, 1.0f);
            low += 0.05f * (noise.next() - low);
            v = (x < 0.3f ? 1.0f : -0.4f) * 0.5f + 0.5f * std::sin(kTwoPi * f * 0.5f * t) + low;
            v *= 0.6f;
        } else if (spec.synth == "melody") {
            const auto note = static_cast<std::size_t>(t / spec.noteSeconds);
            const float local = t - static_cast<float>(note) * spec.noteSeconds;
            // The index is held to the last note in case rounding pushes the division up to the
            // note count.
            const int midi = spec.notes[std::min(note, spec.notes.size() - 1)];
            // Note 69 is 440 Hz and 12 steps double it, so note 81 is 880 Hz.
            const float f = 440.0f * std::pow(2.0f, (static_cast<float>(midi) - 69.0f) / 12.0f);
            // Rises over 1/40 s so a note does not start with a click, then decays to about 5 % by
            // its end.
            const float env = std::min(local * 40.0f, 1.0f) * std::exp(-3.0f * local / spec.noteSeconds);
            v = env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t)) * 0.7f;
        }
        pcm.samples[i] = sample(v * spec.volume);
    }
    return pcm;
}

}  // namespace frontend
