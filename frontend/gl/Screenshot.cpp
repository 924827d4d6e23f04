// Reading the back buffer into a PNG (see the header).
#include "frontend/gl/Screenshot.hpp"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <vector>

#include "frontend/view/FrontendError.hpp"

namespace frontend {

// Needs a current GL context whose back buffer still holds the drawn frame. A size of zero or less
// throws before any GL call is made.
void writeScreenshot(const std::filesystem::path& file, glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0) throw FrontendError("screenshot " + file.string() + ": the window has no pixels");
    const auto w = static_cast<std::size_t>(size.x), h = static_cast<std::size_t>(size.y);
    std::vector<unsigned char> pixels(w * h * 4);
    // With pack alignment 1 the rows follow each other unpadded, which the buffer size and the row
    // offsets below count on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom-up, PNG's top-down; the window has no see-through pixels.
    std::vector<unsigned char> flipped(pixels.size());
    for (std::size_t y = 0; y < h; ++y) {
        // With h = 3, output row 0 takes source row 2, row 1 takes row 1 and row 2 takes row 0.
        const unsigned char* src = &pixels[(h - 1 - y) * w * 4];
        unsigned char* dst = &flipped[y * w * 4];
        for (std::size_t x = 0; x < w; ++x) {
            dst[x * 4 + 0] = src[x * 4 + 0];
            dst[x * 4 + 1] = src[x * 4 + 1];
            dst[x * 4 + 2] = src[x * 4 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    // The error code keeps create_directories from throwing; if the directory is still absent, the
    // write below fails and throws with the file's name.
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(file.c_str(), size.x, size.y, 4, flipped.data(), size.x * 4))
        throw FrontendError("screenshot: cannot write " + file.string());
}

}  // namespace frontend
