// A model's image decoded to 8-bit RGBA rows, top row first, as the GL upload takes it. The
// project's stb does the decoding (PNG and JPEG); a damaged or oversized image is an error
// naming the model and the image, and the renderer draws that texture plain white instead.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Model.hpp"

namespace frontend {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::string error;  // non-empty when there are no pixels
};

// Images wider or taller than this are refused (the content's are at most 1024).
constexpr int kMaxImageSide = 4096;

DecodedImage decodeImage(const eng::Model& model, int image);

}  // namespace frontend
