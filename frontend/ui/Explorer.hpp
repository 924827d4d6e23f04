// The live explorer over the running game (F1, or --inspect): the scene tree with a search
// by name and each object's shown state, the selected object's keys and components with
// every reflected field (edited as a scene file would set them), its scheduled calls and
// sequences, the store's keys and values, the physics bodies and touching pairs drawn over
// the view, and the frame loop's hold (pause, one step, slow motion). It reads the runtime
// between frames and writes only through the reflection and the store; closed, it draws
// nothing and takes no input. Needs the HUD's ImGui context; the desktop view owns it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.hpp"
#include "frontend/ui/Hud.hpp"
#include "frontend/view/FrameHold.hpp"
#include "frontend/view/UiInput.hpp"

namespace eng {
class Runtime;
class SceneObject;
}  // namespace eng

namespace frontend {

struct CameraView;
struct ExplorerState;

// A widget's place on screen in the last frame, window pixels from the top-left.
struct ItemRect {
    glm::vec2 min{0.0f}, max{0.0f};
    glm::vec2 centre() const { return (min + max) * 0.5f; }
};

enum class MouseEvent { Down, Up, Move, Wheel };

class Explorer : public HudPanels {
public:
    explicit Explorer(const Hud& hud);
    ~Explorer() override;
    Explorer(const Explorer&) = delete;
    Explorer& operator=(const Explorer&) = delete;

    bool open() const { return open_; }
    // Closing lets go of the frame: a paused or slowed game runs on at full speed.
    void setOpen(bool open);
    void toggle() { setOpen(!open_); }
    FrameHold& hold() { return hold_; }
    UiInput& input() { return input_; }

    // Routing, for each event while open. A press that begins over a panel is the panels'
    // until released, and so is its motion; `pixel` from the window's top-left.
    bool takesMouse(MouseEvent event, glm::vec2 pixel);
    // Keys go to the panels while a text field has them (and a key's release goes where its
    // press went).
    bool takesKey(bool down, int key);

    // Before the HUD draws this frame: what the panels show and the main view's camera
    // (nullptr: none) for the overlays, the window in pixels.
    void prepare(eng::Runtime& runtime, const CameraView* mainCamera, glm::ivec2 window);
    void beginFrame() override;
    void drawPanels() override;

    // The desktop's clipboard ("Copy as scenario step", and text fields).
    std::function<void(const std::string&)> copyText;
    std::function<std::string()> pasteText;
    // Each applied edit as the scenario step that makes it ("set", "pref"): a recording
    // keeps them, so the session replays to the same end.
    std::function<void(const nlohmann::json& step)> onEdit;

    // --- what it shows, for the tests -------------------------------------------------------
    eng::SceneObject* selected() const;
    // The loader's text of the last refused edit; empty after one that applied.
    const std::string& lastError() const;
    // The widget drawn last frame under `key`: "search", "tree:/Path", "field:Type.name",
    // "key:position", "pause", "step", "slow", "physics", "store:KEY", "menu:copy", "menu:json", "json".
    std::optional<ItemRect> itemRect(std::string_view key) const;

private:
    bool overPanels(glm::vec2 pixel) const;

    std::unique_ptr<ExplorerState> state_;
    FrameHold hold_;
    UiInput input_;
    bool open_ = false;
    bool panelPress_ = false;  // the mouse's press began over a panel
    std::map<int, bool> keysToPanels_;
};

}  // namespace frontend
