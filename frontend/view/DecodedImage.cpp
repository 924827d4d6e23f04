// Decoding a model's image with stb (see the header).
#include "frontend/view/DecodedImage.hpp"

#include <climits>

#include <stb_image.h>

namespace frontend {

DecodedImage decodeImage(const eng::Model& model, int image) {
    DecodedImage out;
    // A bad index throws std::out_of_range instead of filling `error`; a negative one becomes a
    // huge unsigned value and throws too.
    const eng::ModelImage& im = model.images.at(static_cast<std::size_t>(image));
    const std::string where = model.file + ": image " + std::to_string(image) + (im.name.empty() ? "" : " '" + im.name + "'");
    // stb takes the length as an int, so the cast below must not overflow.
    if (im.bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        out.error = where + ": too large";
        return out;
    }
    int w = 0, h = 0, channels = 0;
    const auto* bytes = im.bytes.data();
    const int size = static_cast<int>(im.bytes.size());
    // Reads only the image's header, so an oversized picture is refused before memory for its
    // pixels is allocated.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        out.error = where + ": not a readable PNG or JPEG (" + stbi_failure_reason() + ")";
        return out;
    }
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide) {
        out.error = where + ": " + std::to_string(w) + " x " + std::to_string(h) + " pixels, at most " + std::to_string(kMaxImageSide) +
                    " a side";
        return out;
    }
    // The 4 asks for RGBA whatever the file holds; `channels` still reports the file's own count
    // and must not be used to size the buffer.
    stbi_uc* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        out.error = where + ": not a readable PNG or JPEG (" + stbi_failure_reason() + ")";
        return out;
    }
    out.width = w;
    out.height = h;
    // Copied into the vector, after which stb's buffer can be freed.
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

}  // namespace frontend
