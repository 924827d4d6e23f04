// The HUD: every shown Canvas drawn over the 3D view with Dear ImGui's draw lists, at its
// reference size scaled to fit the window and centred, its widgets in hierarchy order:
// Image (its catalogue sprite, a shape or a picture, tinted and filled; a tinted rectangle
// for a sprite the catalogue lacks), Text (DejaVu Sans at its font size, each
// line centred, wrapped at spaces only and shrunk where it would not fit its rectangle, over a
// shadow), Slider (track, fill and knob), Button (tints its own Image, or
// draws a panel, by its interactable state). Reads the scene, writes nothing.
// Needs the GL context current; owns the ImGui context.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/gl/SpriteLibrary.hpp"

struct ImDrawList;
struct ImFont;

namespace eng {
class Scene;
class Button;
}  // namespace eng

namespace frontend {

// Panels drawn in the HUD's Dear ImGui frame, over the canvases (the explorer): handed to
// draw() only while they show, so a closed one costs nothing.
class HudPanels {
public:
    virtual ~HudPanels() = default;
    // Before the frame begins: the panels' mouse and keys into ImGui.
    virtual void beginFrame() = 0;
    // Inside the frame, after the canvases.
    virtual void drawPanels() = 0;
};

struct HudStats {
    int drawCalls = 0;
    int widgets = 0;
};

class Hud {
public:
    // `root`: where the catalogue's picture files are found.
    explicit Hud(std::filesystem::path root);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    HudStats draw(eng::Scene* scene, glm::ivec2 window, HudPanels* panels = nullptr);
    // A full-window card over everything: a dimmed background, a title and lines (the
    // loading view, a shown ad). Drawn by the next draw() call, then forgotten. `closeMark`
    // draws a cross in the top-right corner, where a click closes the card.
    void showCard(std::string title, std::vector<std::string> lines, bool closeMark = false);

    SpriteLibrary& sprites() { return sprites_; }
    // ImGui windows' font (small, unlike the canvases' texts).
    ImFont* panelFont() const { return panelFont_; }

private:
    void drawCanvasWidgets(eng::Scene& scene, glm::ivec2 window, ImDrawList& dl, HudStats& stats);
    void drawCard(ImDrawList& dl, glm::ivec2 window);
    ImFont* font_ = nullptr;
    ImFont* panelFont_ = nullptr;
    SpriteLibrary sprites_;
    std::string cardTitle_;
    std::vector<std::string> cardLines_;
    bool cardShown_ = false;
    bool cardCloseMark_ = false;
};

}  // namespace frontend
