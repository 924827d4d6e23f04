// Writes the mix as a WAV file: 16-bit PCM, stereo, kMixRate, appended block by block as the
// frames are mixed. The header's sizes are written at every block (and on close), so a game
// killed mid-run still leaves a file that plays up to its last frame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace frontend {

class WavWriter {
public:
    // Creates (or empties) the file; throws FrontendError naming the path when it cannot.
    explicit WavWriter(const std::filesystem::path& file, int sampleRate = 48000, int channels = 2);
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Interleaved samples, a whole number of frames; throws FrontendError when the disk refuses.
    void append(const std::vector<std::int16_t>& samples);
    std::uint64_t frames() const { return samples_ / static_cast<std::uint64_t>(channels_); }
    void close();

private:
    void writeHeader();

    std::filesystem::path path_;
    std::ofstream out_;
    int rate_;
    int channels_;
    std::uint64_t samples_ = 0;
};

}  // namespace frontend
