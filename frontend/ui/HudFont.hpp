// The HUD's font (DejaVu Sans, rasterised once at 48 pixels and scaled to each text's size):
// loaded into the HUD's own atlas, or measured apart from any window, so a text's layout can be
// checked where nothing is drawn.
#pragma once

#include <memory>

#include "frontend/view/HudLayout.hpp"

struct ImFont;
struct ImFontAtlas;

namespace frontend {

// Adds the font to an atlas; ImGui's own font, with a warning, when the file is missing.
ImFont& addHudFont(ImFontAtlas& atlas);
// The same face rasterised small and sharp for panels of many lines (the explorer's).
inline constexpr float kPanelFontPixels = 15.0f;
ImFont& addPanelFont(ImFontAtlas& atlas);
// The width of a line in that font at a size, in the size's units.
TextWidth textWidthIn(ImFont& font);

// The font in an atlas of its own, with no ImGui context or GL.
class HudTextMetrics {
public:
    HudTextMetrics();
    ~HudTextMetrics();
    HudTextMetrics(const HudTextMetrics&) = delete;
    HudTextMetrics& operator=(const HudTextMetrics&) = delete;
    const TextWidth& width() const { return width_; }

private:
    std::unique_ptr<ImFontAtlas> atlas_;
    TextWidth width_;
};

}  // namespace frontend
