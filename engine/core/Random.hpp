// The run's random numbers: seeded, one per Runtime, identical on every platform (no
// std distributions, whose results differ between standard libraries).
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { reseed(seed); }
    void reseed(std::uint64_t seed);
    // Integer in [min, max); min when the range is empty.
    int range(int min, int max);
    // Float in [min, max].
    float range(float min, float max);
    // Float in [0, 1].
    float value();
    std::uint64_t next();

private:
    std::uint64_t state_[4];
};

}  // namespace eng
