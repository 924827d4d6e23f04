// What the explorer's panels share within a frame (the panels are one file each: tree,
// properties, fields, store, time, overlay): the runtime, the selection, the widgets' places,
// and what an edit does when it applies or is refused.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "frontend/ui/Explorer.hpp"
#include "frontend/view/FieldEdit.hpp"

struct ImFont;

namespace eng {
class FieldAccess;
}

namespace frontend {

struct ExplorerState {
    eng::Runtime* runtime = nullptr;
    const CameraView* camera = nullptr;
    glm::ivec2 window{0};
    FrameHold* hold = nullptr;
    ImFont* font = nullptr;

    eng::Ref<eng::SceneObject> selection;
    std::string search;
    bool physicsOverlay = false;
    // A refused edit's text and the widget it belongs to.
    std::string error;
    std::string errorAt;
    // The field shown as a JSON text box instead of its widget, by its key.
    std::string jsonAt;
    std::string jsonText;

    std::map<std::string, ItemRect, std::less<>> items;  // this frame's widgets by key
    std::vector<ItemRect> windows;                        // this frame's panels

    std::function<void(const std::string&)> copyText;
    std::function<void(const nlohmann::json&)> onEdit;

    // The last drawn widget's rectangle under `key`.
    void mark(const std::string& key);
    // The window being drawn, for routing the mouse.
    void markWindow();
    // After an edit: the error to show at `key`, or the step to record.
    void applied(const EditResult& r, const std::string& key);
    // The field's context menu: copy its check as a scenario step, edit it as JSON, and for a
    // reference, select what it names.
    void contextMenu(const std::string& key, const std::optional<std::string>& selector, const nlohmann::json& value, bool editable,
                     const eng::FieldAccess* access);
};

void drawTreePanel(ExplorerState& s);
void drawPropertiesPanel(ExplorerState& s);
// One reflected field's row (and, for arrays and records, its elements' and parts' rows).
void drawField(ExplorerState& s, const FieldPlace& place, const std::string& name);
void drawStorePanel(ExplorerState& s);
void drawTimePanel(ExplorerState& s);
void drawOverlay(ExplorerState& s);

}  // namespace frontend
