// The kinds of ground a terrain is painted with. A terrain keeps, per height sample, how much
// of each layer shows there; the front end turns the weights into colours or a texture splat.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

enum class GroundLayer : std::uint8_t { Grass, Dirt, Gravel, Snow, Asphalt };
constexpr std::size_t kGroundLayerCount = 5;

// Weights of the layers at one sample, 0 … 255 each, summing to 255 (rounding aside).
using LayerWeights = std::array<std::uint8_t, kGroundLayerCount>;

}  // namespace eng
