// The content's clip catalogue (content/clips.json): every sound clip the scenes name, either
// synthesised at start from a few numbers or read from an Ogg Vorbis file under content/,
// and whether it is music (the menu's "music" switch silences those, "sound" the rest).
//   {"format": 1, "clips": {
//      "Engine": {"synth": "engine", "seconds": 2, "frequency": 48},
//      "Click":  {"synth": "tone", "seconds": 0.08, "frequency": 880},
//      "Theme":  {"synth": "melody", "notes": [60, 64, 67, 72], "noteSeconds": 0.4, "music": true},
//      "Horn":   {"file": "sounds/horn.ogg"}}}
// Synths: "tone" (a decaying sine), "chirp" (a sine gliding to frequencyEnd), "noise"
// (decaying noise), "engine" (a loopable low rumble), "melody" (MIDI notes, one after another).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace frontend {

class ClipCatalogError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ClipSpec {
    std::string name;
    std::string synth;  // empty for a file clip
    std::string file;   // relative to the content folder
    float seconds = 1.0f;
    float frequency = 440.0f;
    float frequencyEnd = 220.0f;
    std::vector<int> notes;
    float noteSeconds = 0.3f;
    float volume = 0.8f;
    bool music = false;
};

struct ClipCatalog {
    std::vector<ClipSpec> clips;
    const ClipSpec* find(const std::string& name) const;
};

// Throws ClipCatalogError "<file>: clips.<name>.<field>: <what>" for the first fault found.
ClipCatalog loadClipCatalog(const std::filesystem::path& file);

struct Pcm {
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;  // mono
    float seconds() const { return samples.empty() ? 0.0f : static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// The clip's sound: synthesised, or decoded from `contentFolder / spec.file` (throws
// ClipCatalogError naming the file when it does not decode).
Pcm makeClip(const ClipSpec& spec, const std::filesystem::path& contentFolder);

}  // namespace frontend
