// Reading the catalogue's clips and sprites and making the sounds (see the header).
#include "frontend/view/ClipCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalogFile.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace frontend {
using nlohmann::json;

const ClipRecipe* ContentCatalog::findClip(const std::string& name) const {
    for (const ClipRecipe& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

ContentCatalog loadContentCatalog(const std::filesystem::path& file, const std::filesystem::path& root) {
    json doc;
    try {
        doc = eng::readCheckedAssetCatalog(file, root);
    } catch (const eng::AssetCatalogError& e) {
        throw ClipCatalogError(e.what());
    }
    // Every value below has been checked for its type and range.
    ContentCatalog cat;
    if (auto clips = doc.find("clips"); clips != doc.end()) {
        for (const auto& [name, v] : clips->items()) {
            ClipRecipe c;
            c.name = name;
            c.tone = v.value("tone", std::string());
            c.file = v.value("file", std::string());
            c.seconds = std::clamp(v.value("seconds", 1.0f), 0.01f, 600.0f);
            c.pitch = std::clamp(v.value("pitch", 440.0f), 10.0f, 10000.0f);
            c.music = v.value("music", false);
            cat.clips.push_back(std::move(c));
        }
    }
    if (auto sprites = doc.find("sprites"); sprites != doc.end()) {
        for (const auto& [name, v] : sprites->items()) {
            SpriteRecipe s;
            s.name = name;
            s.shape = v.value("shape", std::string());
            s.file = v.value("file", std::string());
            if (auto c = v.find("color"); c != v.end())
                s.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
            cat.sprites.push_back(std::move(s));
        }
    }
    return cat;
}

// --- synthesis --------------------------------------------------------------------------------
namespace {

constexpr float kTwoPi = 6.28318530718f;

// A small deterministic noise source, so a clip sounds the same every run.
struct Noise {
    std::uint32_t state = 0x9e3779b9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

std::int16_t sample(float v) { return static_cast<std::int16_t>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); }

// Music: a slow arpeggio over the clip's pitch (root, third, fifth, octave), so a looping
// music clip is a tune rather than a held note.
float musicAt(float t, float root) {
    static constexpr float kSteps[] = {0, 4, 7, 12, 7, 4, 2, 5, 9, 14, 9, 5};
    constexpr float kNote = 0.35f;
    const auto n = static_cast<std::size_t>(t / kNote);
    const float local = t - static_cast<float>(n) * kNote;
    const float f = root * 2.0f * std::pow(2.0f, kSteps[n % std::size(kSteps)] / 12.0f);
    const float env = std::min(local * 40.0f, 1.0f) * std::exp(-3.0f * local / kNote);
    return env * (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t)) * 0.5f;
}

}  // namespace

Pcm makeClip(const ClipRecipe& recipe, const std::filesystem::path& root) {
    Pcm pcm;
    if (!recipe.file.empty()) {
        const std::filesystem::path path = root / recipe.file;
        int channels = 0, rate = 0;
        short* data = nullptr;
        const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
        if (frames <= 0 || !data || channels <= 0)
            throw ClipCatalogError(path.string() + ": clip '" + recipe.name + "' does not decode as Ogg Vorbis");
        pcm.sampleRate = rate;
        pcm.samples.resize(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += data[i * channels + c];
            pcm.samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sum / channels);
        }
        std::free(data);
        return pcm;
    }
    const float rate = static_cast<float>(pcm.sampleRate);
    const float seconds = recipe.seconds;
    // Loops (engines, weather, music) repeat over whole cycles of the pitch: no click.
    const float f = std::max(1.0f, std::round(recipe.pitch * seconds)) / seconds;
    const auto n = static_cast<std::size_t>(seconds * rate);
    pcm.samples.resize(n);
    Noise noise;
    float phase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float k = t / seconds;  // 0 .. 1 through the clip
        float v = 0.0f;
        if (recipe.music) {
            v = musicAt(t, recipe.pitch);
        } else if (recipe.tone == "sine") {
            v = std::sin(kTwoPi * f * t) * std::exp(-4.0f * k);
        } else if (recipe.tone == "square") {
            // An engine's rumble: a square at the pitch, softened by its lower octave and noise.
            low += 0.05f * (noise.next() - low);
            v = (std::fmod(f * t, 1.0f) < 0.5f ? 0.35f : -0.35f) + 0.35f * std::sin(kTwoPi * f * 0.5f * t) + low;
        } else if (recipe.tone == "chirp") {
            phase += kTwoPi * recipe.pitch * (1.0f + 0.5f * k) / rate;  // gliding up half an octave
            v = std::sin(phase) * std::min(1.0f, (1.0f - k) * 4.0f);
        } else if (recipe.tone == "noise") {
            low += 0.2f * (noise.next() - low);  // steady, for wind, rain and loose snow
            v = low * 1.5f;
        } else if (recipe.tone == "thud") {
            low += 0.1f * (noise.next() - low);
            v = (std::sin(kTwoPi * 60.0f * t) * 0.7f + low) * std::exp(-8.0f * k);
        }
        pcm.samples[i] = sample(v * 0.8f);
    }
    return pcm;
}

}  // namespace frontend
