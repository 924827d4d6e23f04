// Where the mix goes: the software mixer (frontend/view/SoundMixer) makes one game frame of
// stereo sound after each Runtime::frame, kMixRate x the frame's time, and this hands it to
// the audio device through OpenAL Soft as a stream of queued buffers, or writes it to a WAV
// file (--audio-out) instead of a device, so a scenario gives the same file on every run. No
// device (or --mute, which opens none): the game says so in one line and plays on silent.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frontend/view/ClipCatalog.hpp"
#include "frontend/view/SoundFrame.hpp"
#include "frontend/view/SoundMixer.hpp"
#include "frontend/view/SoundSwitches.hpp"
#include "frontend/view/WavWriter.hpp"

namespace frontend {

struct AudioOptions {
    bool device = true;              // false (--mute) opens none
    std::filesystem::path wavFile;   // given: the mix goes here and no device opens
};

class AudioOutput {
public:
    // Throws FrontendError when the WAV file cannot be written.
    explicit AudioOutput(const AudioOptions& options = {});
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Throws ClipCatalogError naming a clip file that does not decode.
    void addClips(const ContentCatalog& catalogue, const std::filesystem::path& root) { mixer_.addCatalogue(catalogue, root); }
    // After each Runtime::frame, with that frame's time: mixes it and sends it on.
    void update(const SoundFrame& frame, const SoundSwitches& switches, float frameSeconds);
    // Every voice stops (a scene change, shutting down).
    void stopAll();
    bool hasDevice() const { return device_ != nullptr; }

private:
    void queue(const std::vector<std::int16_t>& block);

    SoundMixer mixer_;
    std::unique_ptr<WavWriter> wav_;
    double owed_ = 0.0;  // the part of a sample frame the last frames' times left over
    std::vector<std::int16_t> block_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    unsigned stream_ = 0;
    std::vector<unsigned> free_;  // buffers the device has played, for reuse
};

}  // namespace frontend
