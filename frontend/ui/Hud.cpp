// Canvas widgets through ImGui draw lists (see the header).
#include "frontend/ui/Hud.hpp"

#include <algorithm>
#include <cfloat>

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "frontend/view/FrontendError.hpp"
#include "frontend/ui/HudFont.hpp"
#include "frontend/view/HudLayout.hpp"

namespace frontend {
namespace {

ImU32 colour(glm::vec4 c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 im(glm::vec2 v) { return ImVec2(v.x, v.y); }

struct WindowRect {
    glm::vec2 min, max;  // window pixels, y down
};

WindowRect rectOf(const eng::Widget& w, const CanvasFit& fit) {
    const auto r = w.canvasRect();
    const glm::vec2 half = glm::abs(r->size) * 0.5f;
    return {fit.toWindow(r->centre + glm::vec2(-half.x, half.y)), fit.toWindow(r->centre + glm::vec2(half.x, -half.y))};
}

// A catalogue shape in the rectangle [min, max] (window pixels); `mirrored` turns an arrow
// to point left instead of right.
void drawShape(ImDrawList& dl, const std::string& shape, glm::vec2 min, glm::vec2 max, ImU32 col, float scale, bool mirrored) {
    const glm::vec2 c = (min + max) * 0.5f, half = (max - min) * 0.5f;
    const float radius = std::min(half.x, half.y);
    if (shape == "circle") {
        dl.AddCircleFilled(im(c), radius, col, 48);
    } else if (shape == "ring") {
        dl.AddCircle(im(c), radius * 0.88f, col, 48, std::max(1.0f, radius * 0.18f));
    } else if (shape == "triangle") {
        dl.AddTriangleFilled(ImVec2(c.x, min.y), ImVec2(max.x, max.y), ImVec2(min.x, max.y), col);
    } else if (shape == "arrow") {
        const float d = mirrored ? -1.0f : 1.0f;
        const float tipX = c.x + d * half.x, baseX = c.x - d * half.x, neckX = c.x;
        dl.AddRectFilled(ImVec2(std::min(baseX, neckX), c.y - half.y * 0.3f), ImVec2(std::max(baseX, neckX), c.y + half.y * 0.3f), col);
        dl.AddTriangleFilled(ImVec2(neckX, min.y), ImVec2(tipX, c.y), ImVec2(neckX, max.y), col);
    } else if (shape == "roundrect") {
        dl.AddRectFilled(im(min), im(max), col, std::min(12.0f * scale, radius));
    } else {  // box, bar
        dl.AddRectFilled(im(min), im(max), col);
    }
}

// Line by line, each line centred on its own, the block centred in its box, over a soft
// shadow so light text reads on light ground.
void drawTextLines(ImDrawList& dl, ImFont& font, const eng::Text& text, glm::vec2 min, glm::vec2 max, float scale) {
    const TextWidth width = textWidthIn(font);
    const TextLayout layout = layoutText(text.text, static_cast<float>(text.fontSize) * scale, max - min, width);
    if (layout.lines.empty()) return;
    const float px = std::max(1.0f, layout.pixels);
    const glm::vec2 centre = (min + max) * 0.5f;
    float y = centre.y - px * static_cast<float>(layout.lines.size()) * 0.5f;
    const float drop = std::max(1.0f, px * 0.06f);
    const ImU32 shadow = colour({0.0f, 0.0f, 0.0f, 0.6f * text.color.a}), ink = colour(text.color);
    for (const std::string& line : layout.lines) {
        const float x = centre.x - width(line, px) * 0.5f;
        const char* b = line.c_str();
        dl.AddText(&font, px, ImVec2(x + drop, y + drop), shadow, b, b + line.size());
        dl.AddText(&font, px, ImVec2(x, y), ink, b, b + line.size());
        y += px;
    }
}

ButtonState stateOf(const eng::Button& b) {
    if (!b.interactable) return ButtonState::Disabled;
    return b.pressed() ? ButtonState::Pressed : ButtonState::Normal;
}

}  // namespace

Hud::Hud(std::filesystem::path root) : sprites_(std::move(root)) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    font_ = &addHudFont(*io.Fonts);
    panelFont_ = &addPanelFont(*io.Fonts);
    io.FontDefault = panelFont_;
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext();
        throw FrontendError("the HUD's OpenGL back end does not start");
    }
}

Hud::~Hud() {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
}

void Hud::showCard(std::string title, std::vector<std::string> lines, bool closeMark) {
    cardCloseMark_ = closeMark;
    cardTitle_ = std::move(title);
    cardLines_ = std::move(lines);
    cardShown_ = true;
}

HudStats Hud::draw(eng::Scene* scene, glm::ivec2 window, HudPanels* panels) {
    HudStats stats;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(window.x), static_cast<float>(window.y));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;
    if (panels) panels->beginFrame();
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    if (scene) drawCanvasWidgets(*scene, window, dl, stats);
    if (cardShown_) drawCard(dl, window);
    if (panels) panels->drawPanels();
    cardShown_ = false;
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    for (int i = 0; i < data->CmdListsCount; ++i) stats.drawCalls += data->CmdLists[i]->CmdBuffer.Size;
    ImGui_ImplOpenGL3_RenderDrawData(data);
    return stats;
}

void Hud::drawCanvasWidgets(eng::Scene& scene, glm::ivec2 window, ImDrawList& dl, HudStats& stats) {
    for (eng::SceneObject* o : scene.objects()) {
        if (!o->activeInHierarchy()) continue;
        const auto widgets = o->getComponents<eng::Widget>();
        if (widgets.empty()) continue;
        eng::Canvas* canvas = widgets.front()->canvas();
        if (!canvas || !canvas->enabled()) continue;
        const CanvasFit fit = fitCanvas(canvas->referenceSize, window);
        eng::Button* button = o->getComponent<eng::Button>();
        const bool buttonHasImage = o->getComponent<eng::Image>() != nullptr;
        for (eng::Widget* w : widgets) {
            if (!w->enabled()) continue;
            const WindowRect r = rectOf(*w, fit);
            ++stats.widgets;
            if (auto* image = dynamic_cast<eng::Image*>(w)) {
                glm::vec4 tint = image->color;
                if (button && button->enabled()) tint *= buttonTint(stateOf(*button));
                const float fill = image->fillAmount();
                if (fill <= 0.0f) continue;
                const glm::vec2 max{r.min.x + (r.max.x - r.min.x) * fill, r.max.y};
                const SpriteLook& look = sprites_.get(image->activeSprite().name);
                if (look.texture) {
                    dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(look.texture)), im(r.min), im(max),
                                ImVec2(0, 0), ImVec2(fill, 1), colour(tint * look.color));
                } else {
                    // A shape fills its whole rectangle; the fill amount cuts it from the right.
                    dl.PushClipRect(im(r.min), im(max), true);
                    // An arrow points right; one mirrored by its widget, or named for the left, points left.
                    const std::string& name = image->activeSprite().name;
                    const bool mirrored = image->canvasRect()->size.x < 0.0f || name.find("left") != std::string::npos;
                    drawShape(dl, look.known ? look.shape : "roundrect", r.min, r.max, colour(tint * look.color), fit.scale, mirrored);
                    dl.PopClipRect();
                }
            } else if (auto* text = dynamic_cast<eng::Text*>(w)) {
                if (text->text.empty()) continue;
                drawTextLines(dl, *font_, *text, r.min, r.max, fit.scale);
            } else if (auto* slider = dynamic_cast<eng::Slider*>(w)) {
                const float k = slider->normalizedValue();
                const float h = r.max.y - r.min.y;
                const float round = h * 0.5f;
                dl.AddRectFilled(im(r.min), im(r.max), colour({0.15f, 0.15f, 0.17f, 0.85f}), round);
                const float x = r.min.x + (r.max.x - r.min.x) * k;
                if (k > 0.0f) dl.AddRectFilled(im(r.min), ImVec2(x, r.max.y), colour({0.30f, 0.78f, 0.35f, 1.0f}), round);
                dl.AddCircleFilled(ImVec2(x, (r.min.y + r.max.y) * 0.5f), h * 0.75f, colour(glm::vec4(0.95f)));
            } else if (auto* b = dynamic_cast<eng::Button*>(w)) {
                if (buttonHasImage) continue;  // its image is its look
                const glm::vec4 base{0.20f, 0.45f, 0.85f, 1.0f};
                const float round = 8.0f * fit.scale;
                dl.AddRectFilled(im(r.min), im(r.max), colour(base * buttonTint(stateOf(*b))), round);
                dl.AddRect(im(r.min), im(r.max), colour({1, 1, 1, b->interactable ? 0.8f : 0.3f}), round, 0, 2.0f * fit.scale);
            }
        }
    }
}

void Hud::drawCard(ImDrawList& dl, glm::ivec2 window) {
    const CanvasFit fit = fitCanvas({1280.0f, 720.0f}, window);
    dl.AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(window.x), static_cast<float>(window.y)), colour({0.05f, 0.06f, 0.08f, 1.0f}));
    float px = 56.0f * fit.scale;
    ImVec2 size = font_->CalcTextSizeA(px, FLT_MAX, 0.0f, cardTitle_.c_str());
    glm::vec2 at = fit.toWindow({0.0f, 60.0f});
    dl.AddText(font_, px, ImVec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f), colour({1.0f, 0.8f, 0.1f, 1.0f}), cardTitle_.c_str());
    px = 26.0f * fit.scale;
    float y = -10.0f;
    for (const std::string& line : cardLines_) {
        size = font_->CalcTextSizeA(px, FLT_MAX, 0.0f, line.c_str());
        at = fit.toWindow({0.0f, y});
        dl.AddText(font_, px, ImVec2(at.x - size.x * 0.5f, at.y - size.y * 0.5f), colour(glm::vec4(0.9f)), line.c_str());
        y -= 40.0f;
    }
    if (cardCloseMark_) {
        const float w = static_cast<float>(window.x), h = static_cast<float>(window.y);
        const float size = std::min(w, h) * 0.03f;
        const ImVec2 c(w - size * 2.0f, size * 2.0f);
        const ImU32 white = colour(glm::vec4(0.9f));
        dl.AddLine(ImVec2(c.x - size, c.y - size), ImVec2(c.x + size, c.y + size), white, size * 0.25f);
        dl.AddLine(ImVec2(c.x - size, c.y + size), ImVec2(c.x + size, c.y - size), white, size * 0.25f);
    }
}

}  // namespace frontend
