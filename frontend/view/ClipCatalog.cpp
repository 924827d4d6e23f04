// Reading the catalogue's clips and sprites and making the sounds (see the header).
#include "frontend/view/ClipCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalogFile.hpp"
#include "frontend/view/LiveSound.hpp"
#include "frontend/view/ToneSynth.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace frontend {
using nlohmann::json;

// Matches the exact name, first match wins, and gives nullptr when none fits. The pointer leads
// into `clips`, so it must not be kept once that vector grows or is destroyed.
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
        // Rethrown under the front end's own type with the same text, so a caller need not know
        // the engine's exception.
        throw ClipCatalogError(e.what());
    }
    // Every value below has been checked for its type and range.
    ContentCatalog cat;
    // Both sections are optional: a missing one leaves its list empty.
    if (auto clips = doc.find("clips"); clips != doc.end()) {
        for (const auto& [name, v] : clips->items()) {
            ClipRecipe c;
            c.name = name;
            c.tone = v.value("tone", std::string());
            c.file = v.value("file", std::string());
            // An absent field takes the same default as ClipRecipe. The clamp bounds the sample
            // buffer makeClip sizes from this: 0 becomes 0.01 and 1000 becomes 600.
            c.seconds = std::clamp(v.value("seconds", 1.0f), 0.01f, 600.0f);
            c.pitch = std::clamp(v.value("pitch", 440.0f), 10.0f, 10000.0f);
            c.music = v.value("music", false);
            c.tempo = std::clamp(v.value("tempo", 96.0f), 30.0f, 240.0f);
            cat.clips.push_back(std::move(c));
        }
    }
    if (auto sprites = doc.find("sprites"); sprites != doc.end()) {
        for (const auto& [name, v] : sprites->items()) {
            SpriteRecipe s;
            s.name = name;
            s.shape = v.value("shape", std::string());
            s.file = v.value("file", std::string());
            // Without a colour the sprite keeps the recipe's default, opaque white.
            if (auto c = v.find("color"); c != v.end())
                s.color = {(*c)[0].get<float>(), (*c)[1].get<float>(), (*c)[2].get<float>(), (*c)[3].get<float>()};
            cat.sprites.push_back(std::move(s));
        }
    }
    return cat;
}

Pcm makeClip(const ClipRecipe& recipe, const std::filesystem::path& root) {
    Pcm pcm;
    // A file takes precedence over a tone when the recipe has both.
    if (!recipe.file.empty()) {
        const std::filesystem::path path = root / recipe.file;
        int channels = 0, rate = 0;
        short* data = nullptr;
        // stb_vorbis allocates `data` itself and passes it on, hence the free below. The count is
        // in frames, so the buffer holds frames * channels interleaved samples.
        const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &data);
        if (frames <= 0 || !data || channels <= 0)
            throw ClipCatalogError(path.string() + ": clip '" + recipe.name + "' does not decode as Ogg Vorbis");
        pcm.sampleRate = rate;
        pcm.samples.resize(static_cast<std::size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            int sum = 0;
            for (int c = 0; c < channels; ++c) sum += data[i * channels + c];
            // Averaged down to mono. The sum is an int because two loud channels exceed 16 bits:
            // 30000 + 20000 = 50000, halved to 25000.
            pcm.samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(sum / channels);
        }
        std::free(data);
        return pcm;
    }
    // Null means the tone has no live version, and synthesizeTone makes it instead.
    if (std::unique_ptr<LiveSound> live = makeLiveSound(recipe)) {
        // A live sound as it plays untouched: an engine idling, a pump at rest, the music.
        pcm.sampleRate = kMixRate;
        std::vector<float> block(static_cast<std::size_t>(recipe.seconds * kMixRate));
        live->render(block.data(), block.size(), VoiceInputs{});
        pcm.samples.reserve(block.size());
        // Scaled to leave headroom, then clamped so the cast stays in range: 1.0 gives 26213,
        // while 1.5 would reach 1.2 and is held at 32767.
        for (float v : block) pcm.samples.push_back(static_cast<std::int16_t>(std::clamp(v * 0.8f, -1.0f, 1.0f) * 32767.0f));
        return pcm;
    }
    return synthesizeTone(recipe);
}

}  // namespace frontend
