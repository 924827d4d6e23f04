// The mix as a WAV file (see the header).
#include "frontend/view/WavWriter.hpp"

#include <array>
#include <cstring>

#include "frontend/view/FrontendError.hpp"

namespace frontend {
namespace {

// RIFF sizes are 32 bits: past this the file could not say how long it is.
constexpr std::uint64_t kMostDataBytes = 0xffffffffull - 36;

// Low byte first; p is taken by reference and moves on, so successive calls fill successive header
// fields.
void put16(char*& p, std::uint16_t v) {
    *p++ = static_cast<char>(v & 0xff);
    *p++ = static_cast<char>(v >> 8);
}
void put32(char*& p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) *p++ = static_cast<char>((v >> (8 * i)) & 0xff);
}

}  // namespace

// The header goes out at once with a data size of 0, so the first block lands right after its 44
// bytes.
WavWriter::WavWriter(const std::filesystem::path& file, int sampleRate, int channels)
    : path_(file), rate_(sampleRate), channels_(channels) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) throw FrontendError("--audio-out " + file.string() + ": cannot write the file");
    writeHeader();
    if (!out_) throw FrontendError("--audio-out " + file.string() + ": cannot write the file");
}

// No header is needed here: the constructor and each append have already written one that matches
// the data.
WavWriter::~WavWriter() {
    if (out_.is_open()) out_.close();
}

// Overwrites the first 44 bytes in place, then returns to the end so that the next block follows
// the data already there.
void WavWriter::writeHeader() {
    // samples_ counts every channel's samples, two bytes each. The limit in append keeps this
    // within 32 bits, even with the 36 added below.
    const std::uint32_t data = static_cast<std::uint32_t>(samples_ * 2);
    std::array<char, 44> h{};
    char* p = h.data();
    std::memcpy(p, "RIFF", 4), p += 4;
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    put32(p, 36 + data);
    std::memcpy(p, "WAVEfmt ", 8), p += 8;
    put32(p, 16);
    put16(p, 1);  // integer PCM
    put16(p, static_cast<std::uint16_t>(channels_));
    put32(p, static_cast<std::uint32_t>(rate_));
    // Bytes per second: 48000 * 2 channels * 2 bytes = 192000; the next field is the bytes per
    // frame, here 4.
    put32(p, static_cast<std::uint32_t>(rate_ * channels_ * 2));
    put16(p, static_cast<std::uint16_t>(channels_ * 2));
    put16(p, 16);
    std::memcpy(p, "data", 4), p += 4;
    put32(p, data);
    out_.seekp(0);
    out_.write(h.data(), static_cast<std::streamsize>(h.size()));
    out_.seekp(0, std::ios::end);
}

void WavWriter::append(const std::vector<std::int16_t>& samples) {
    if (!out_.is_open()) return;
    // Checked before anything is written, so a refused block leaves the file and the count as they
    // were.
    if ((samples_ + samples.size()) * 2 > kMostDataBytes)
        throw FrontendError("--audio-out " + path_.string() + ": the file is full (a WAV file holds at most 4 GiB)");
    // Little-endian on disk whatever the machine.
    std::vector<char> bytes(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto u = static_cast<std::uint16_t>(samples[i]);
        bytes[2 * i] = static_cast<char>(u & 0xff);
        bytes[2 * i + 1] = static_cast<char>(u >> 8);
    }
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Counted before the header is rewritten, so its sizes include this block.
    samples_ += samples.size();
    writeHeader();
    out_.flush();
    if (!out_) throw FrontendError("--audio-out " + path_.string() + ": writing failed (is the disk full?)");
}

// A second call does nothing, and an append after closing is ignored.
void WavWriter::close() {
    if (!out_.is_open()) return;
    writeHeader();
    out_.close();
}

}  // namespace frontend
