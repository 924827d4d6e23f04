// The sounds and pictures of the content's asset catalogue (content/assets.json), as the front
// end makes them: each clip synthesised from its tone, pitch and length (ToneSynth at start,
// or live while it plays for the engines, pumps and music: LiveSound; docs/sounds.md lists
// them), or decoded from an Ogg Vorbis file; each sprite drawn as
// its shape in its colour, or read from a PNG file. A clip marked "music": true is music (the
// game's music switch silences those, its sound switch the rest: SoundSwitches). The engine's
// readCheckedAssetCatalog checks the file and reports its faults; this only takes what it checked.
//   "clips":   {"menu-music": {"tone": "music", "seconds": 180, "pitch": 220, "tempo": 84, "music": true},
//               "horn": {"file": "content/audio/horn.ogg", "seconds": 1}}
//   "sprites": {"coin": {"shape": "circle", "color": [1, 0.8, 0.1, 1]}, "logo": {"file": "content/art/logo.png"}}
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace frontend {

class ClipCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClipRecipe {
    std::string name;
    std::string tone;  // empty for a file clip
    std::string file;  // relative to the project root, as the catalogue writes it
    float seconds = 1.0f;
    float pitch = 440.0f;  // Hz
    bool music = false;
    float tempo = 96.0f;  // beats a minute, for a "music" tone
};

struct SpriteRecipe {
    std::string name;
    std::string shape;  // box, circle, roundrect, triangle, ring, arrow, bar; empty for a file
    std::string file;
    glm::vec4 color{1.0f};
};

struct ContentCatalog {
    std::vector<ClipRecipe> clips;
    std::vector<SpriteRecipe> sprites;
    const ClipRecipe* findClip(const std::string& name) const;
};

// `root` is where the catalogue's "file" paths start. Throws ClipCatalogError naming the file,
// entry and field of each fault the engine's readCheckedAssetCatalog finds.
ContentCatalog loadContentCatalog(const std::filesystem::path& file, const std::filesystem::path& root);

struct Pcm {
    int sampleRate = 48000;
    std::vector<std::int16_t> samples;  // mono
    float seconds() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// The clip's sound, recipe.seconds long when synthesised (a live tone as it sounds with its
// machine at rest); a file is decoded from
// `root / recipe.file` (throws ClipCatalogError naming the file when it does not decode).
Pcm makeClip(const ClipRecipe& recipe, const std::filesystem::path& root);

}  // namespace frontend
