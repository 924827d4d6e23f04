// Seeded white noise for the synthesised sounds: a xorshift generator, so the same seed gives
// the same samples on every run and every machine (the rendered mix is compared byte for byte).
// hashNoise() is the stateless form, for sounds that must be seekable (the music).
#pragma once

#include <cstdint>

namespace frontend {

struct SoundNoise {
    std::uint32_t state = 0x9e3779b9u;
    explicit SoundNoise(std::uint32_t seed = 0x9e3779b9u) : state(seed ? seed : 0x9e3779b9u) {}
    // -1 .. 1
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// -1 .. 1 from an index alone.
inline float hashNoise(std::uint64_t i) {
    i ^= i >> 33;
    i *= 0xff51afd7ed558ccdull;
    i ^= i >> 33;
    i *= 0xc4ceb9fe1a85ec53ull;
    i ^= i >> 33;
    return static_cast<float>(static_cast<std::uint32_t>(i)) / 2147483648.0f - 1.0f;
}

}  // namespace frontend
