// The HUD's font file (see the header).
#include "frontend/ui/HudFont.hpp"

#include <cfloat>
#include <filesystem>
#include <string>

#include <imgui.h>

#include "engine/core/Log.hpp"

#ifndef CONSTRUCTSIM_FONT
// Used only when the build does not define its own font path.
#define CONSTRUCTSIM_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace frontend {

ImFont& addHudFont(ImFontAtlas& atlas) {
    ImFontConfig cfg;
    cfg.OversampleH = 2;
    ImFont* font = nullptr;
    // A missing file and a failed load both leave `font` null, so both end at ImGui's own font
    // below.
    if (std::filesystem::exists(CONSTRUCTSIM_FONT)) font = atlas.AddFontFromFileTTF(CONSTRUCTSIM_FONT, 48.0f, &cfg);
    if (!font) {
        eng::log::warning(std::string("HUD: the font ") + CONSTRUCTSIM_FONT + " is missing; texts use ImGui's own font");
        font = atlas.AddFontDefault();
    }
    return *font;
}

ImFont& addPanelFont(ImFontAtlas& atlas) {
    ImFont* font = nullptr;
    if (std::filesystem::exists(CONSTRUCTSIM_FONT)) font = atlas.AddFontFromFileTTF(CONSTRUCTSIM_FONT, kPanelFontPixels);
    return font ? *font : *atlas.AddFontDefault();
}

TextWidth textWidthIn(ImFont& font) {
    // The returned function holds a reference to the font, so the atlas that owns it must outlive
    // every copy. FLT_MAX and 0 turn wrapping off, and the end pointer is passed because a
    // string_view need not end in a null.
    return [&font](std::string_view line, float px) {
        return font.CalcTextSizeA(px, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
    };
}

HudTextMetrics::HudTextMetrics() : atlas_(std::make_unique<ImFontAtlas>()) {
    ImFont& font = addHudFont(*atlas_);
    atlas_->Build();  // the glyph advances are known once the atlas is built
    width_ = textWidthIn(font);
}

// Defaulted here because the header only forward-declares ImFontAtlas, and unique_ptr needs the
// full type to delete it.
HudTextMetrics::~HudTextMetrics() = default;

}  // namespace frontend
