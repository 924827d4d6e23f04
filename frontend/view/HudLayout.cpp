// Canvas fitting, text layout and button looks (see the header).
#include "frontend/view/HudLayout.hpp"

#include <algorithm>

namespace frontend {
namespace {

// Wraps at the given size; false when a word alone is wider than the box.
bool wrapAt(std::string_view text, float pixels, float boxWidth, const TextWidth& width, std::vector<std::string>& lines) {
    bool wordsFit = true;
    size_t start = 0;
    // The <= gives an empty text, or one ending in a line break, a last empty line: "a\n" makes
    // "a" and "".
    while (start <= text.size()) {
        const size_t stop = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, stop - start);
        std::string line;
        size_t w = 0;
        while (w <= paragraph.size()) {
            const size_t e = std::min(paragraph.find(' ', w), paragraph.size());
            const std::string_view word = paragraph.substr(w, e - w);
            w = e + 1;
            // Two spaces in a row give an empty word; skipping it closes the gap to one space.
            if (word.empty()) continue;
            const std::string longer = line.empty() ? std::string(word) : line + " " + std::string(word);
            // The first word of a line is taken whatever its width, so a word too wide for the box
            // gets a line of its own and no empty line is pushed before it.
            if (line.empty() || width(longer, pixels) <= boxWidth) {
                line = longer;
            } else {
                lines.push_back(std::move(line));
                line = std::string(word);
            }
            if (width(word, pixels) > boxWidth) wordsFit = false;
        }
        lines.push_back(std::move(line));
        start = stop + 1;
    }
    return wordsFit;
}

}  // namespace

TextLayout layoutText(std::string_view text, float pixels, glm::vec2 box, const TextWidth& width) {
    TextLayout out;
    if (pixels <= 0.0f) return out;
    // Each step a little smaller, so the text stays as large as the box allows.
    for (float px = pixels; px >= pixels * 0.5f; px *= 0.94f) {
        // Asked for 20, it tries 20, 18.8, 17.67 and so on to about 10.13, the last step not below
        // half. If none fits, the layout of that last try is returned with fits false.
        out.pixels = px;
        out.lines.clear();
        const bool wordsFit = wrapAt(text, px, box.x, width, out.lines);
        out.fits = wordsFit && static_cast<float>(out.lines.size()) * px <= box.y;
        if (out.fits) break;
    }
    return out;
}

CanvasFit fitCanvas(glm::vec2 referenceSize, glm::ivec2 window) {
    CanvasFit f;
    // A reference size with a zero or negative side would give no usable ratio, so the scale stays
    // 1. An 800 x 600 canvas in a 1600 x 900 window has ratios 2 and 1.5; it takes 1.5 and covers
    // 1200 x 900 around (800, 450).
    if (referenceSize.x > 0.0f && referenceSize.y > 0.0f)
        f.scale = std::min(static_cast<float>(window.x) / referenceSize.x, static_cast<float>(window.y) / referenceSize.y);
    f.centre = glm::vec2(window) * 0.5f;
    return f;
}

glm::vec4 buttonTint(ButtonState state) {
    switch (state) {
        case ButtonState::Pressed: return {0.78f, 0.78f, 0.78f, 1.0f};
        case ButtonState::Disabled: return {0.78f, 0.78f, 0.78f, 0.5f};
        default: return glm::vec4(1.0f);
    }
}

}  // namespace frontend
