// The software mixer every sound goes through, to a device or to a file alike: each audio
// source of the scene gets a voice that follows it frame by frame (clip, start, stop, pitch
// as the playback rate, volume), its one-shots get voices of their own until they end, and
// live sounds (engines, pumps, music) are made as they play from what the frame shows of
// their machine. Sources are placed around the listener: full volume within
// kFullVolumeDistance, then falling as that distance over the real one, panned by the side
// they are on; music and the interface's sounds play at the listener. A limiter on the sum keeps every sample inside
// full scale, so nothing ever clips. Deterministic: the same frames give the same samples.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/LiveSound.hpp"
#include "frontend/view/SoundFrame.hpp"
#include "frontend/view/SoundSwitches.hpp"

namespace frontend {

class SoundMixer {
public:
    static constexpr float kFullVolumeDistance = 10.0f;
    static constexpr float kCeiling = 0.89f;  // the limiter's most, of full scale

    // A catalogue clip: its recipe (live tones are made from it per voice) and its samples.
    void addClip(const ClipRecipe& recipe, Pcm pcm);
    // Every clip of a catalogue, made (makeClip, from `root`) but for the live ones, which need
    // no samples. Throws ClipCatalogError as makeClip does.
    void addCatalogue(const ContentCatalog& catalogue, const std::filesystem::path& root);
    bool hasClip(const std::string& name) const { return clips_.count(name) > 0; }

    // The next `frames` stereo frames (one game frame: kMixRate x its frame time), appended to
    // `out` as interleaved 16-bit left/right samples.
    void mix(const SoundFrame& frame, const SoundSwitches& switches, std::size_t frames, std::vector<std::int16_t>& out);
    // Every voice ends (a scene change, shutting down).
    void stopAll();
    std::size_t voices() const;

private:
    struct Clip {
        ClipRecipe recipe;
        Pcm pcm;
        bool live = false;
    };
    struct Voice {
        const Clip* clip = nullptr;
        std::unique_ptr<LiveSound> live;
        double position = 0.0;  // in the clip's samples
        bool active = false;
        bool loop = false;
        float gainL = 0.0f, gainR = 0.0f;  // where the last block ended, to ease from
        double secondsLeft = -1.0;  // a live one-shot's length; -1: as long as its source plays
        std::uint64_t source = 0;   // for one-shots, the source that fired them
        glm::vec3 at{0.0f};
        float pitch = 1.0f;
        float volume = 1.0f;
        bool atListener = false;  // music and the interface's sounds: not placed, not faded
    };
    struct Source {
        Voice voice;
        std::uint64_t plays = 0, stops = 0;
        bool seen = false;
        std::optional<glm::vec3> lastPosition;
        float speedMps = 0.0f;
        float torqueMost = 200.0f;  // the most drive torque seen: full throttle
    };

    void start(Voice& v, const Clip* clip, double offsetSeconds) const;
    // Renders `v` into `mono` (n samples); false once it has ended.
    bool render(Voice& v, float* mono, std::size_t n, const VoiceInputs& in) const;
    void place(const Voice& v, const Listener& l, float gain, float& left, float& right) const;
    VoiceInputs inputsOf(Source& s, const SourceSound& sound, float deflection, double seconds) const;

    std::map<std::string, Clip> clips_;
    std::unordered_map<std::uint64_t, Source> sources_;
    std::vector<Voice> shots_;
    std::vector<float> left_, right_, mono_;
    float limiter_ = 0.0f;
};

}  // namespace frontend
