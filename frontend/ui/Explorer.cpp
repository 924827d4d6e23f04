// The explorer's frame and routing (see the header); the panels are in their own files.
#include "frontend/ui/Explorer.hpp"

#include <cfloat>

#include <imgui.h>

#include "engine/core/Scene.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/ValueText.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/view/ScenarioStepText.hpp"

namespace frontend {
namespace {

// ImGui 1.86 reads keys through a map from its names to our indexes.
void mapKeys(ImGuiIO& io) {
    const std::pair<ImGuiKey_, UiKey> keys[] = {
        {ImGuiKey_Tab, UiKey::Tab},         {ImGuiKey_LeftArrow, UiKey::Left}, {ImGuiKey_RightArrow, UiKey::Right},
        {ImGuiKey_UpArrow, UiKey::Up},      {ImGuiKey_DownArrow, UiKey::Down}, {ImGuiKey_PageUp, UiKey::PageUp},
        {ImGuiKey_PageDown, UiKey::PageDown}, {ImGuiKey_Home, UiKey::Home},    {ImGuiKey_End, UiKey::End},
        {ImGuiKey_Delete, UiKey::Delete},   {ImGuiKey_Backspace, UiKey::Backspace}, {ImGuiKey_Enter, UiKey::Enter},
        {ImGuiKey_KeyPadEnter, UiKey::Enter}, {ImGuiKey_Escape, UiKey::Escape}, {ImGuiKey_A, UiKey::A},
        {ImGuiKey_C, UiKey::C},             {ImGuiKey_V, UiKey::V},            {ImGuiKey_X, UiKey::X},
        {ImGuiKey_Y, UiKey::Y},             {ImGuiKey_Z, UiKey::Z},
    };
    for (const auto& [imgui, ours] : keys) io.KeyMap[imgui] = static_cast<int>(UiInput::index(ours));
}

}  // namespace

// --- shared by the panels -----------------------------------------------------------------
void ExplorerState::mark(const std::string& key) {
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    items[key] = ItemRect{{a.x, a.y}, {b.x, b.y}};
}

void ExplorerState::markWindow() {
    const ImVec2 p = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    windows.push_back(ItemRect{{p.x, p.y}, {p.x + size.x, p.y + size.y}});
}

void ExplorerState::applied(const EditResult& r, const std::string& key) {
    if (!r.applied) {
        error = r.error;
        errorAt = key;
        return;
    }
    error.clear();
    errorAt.clear();
    if (r.step && onEdit) onEdit(*r.step);
}

void ExplorerState::contextMenu(const std::string& key, const std::optional<std::string>& selector, const nlohmann::json& value,
                                 bool editable, const eng::FieldAccess* access) {
    if (!ImGui::BeginPopupContextItem(("menu" + key).c_str())) return;
    if (ImGui::MenuItem("Copy as scenario step", nullptr, false, selector.has_value()) && copyText)
        copyText(stepText(checkStep(*selector, value)));
    mark("menu:copy");
    if (ImGui::MenuItem("Edit as JSON", nullptr, false, editable)) {
        jsonAt = key;
        jsonText = eng::valueText(value);
    }
    mark("menu:json");
    const bool reference = access && (access->kind() == eng::FieldKind::ObjectRef || access->kind() == eng::FieldKind::ComponentRef);
    if (reference && value.is_string() && runtime && runtime->hasScene() && ImGui::MenuItem("Select its object"))
        if (eng::SceneObject* target = runtime->scene().resolvePath(value.get<std::string>())) selection = eng::Ref<eng::SceneObject>(target);
    mark("menu:select");
    if (!selector) ImGui::TextDisabled("no selector names this");
    ImGui::EndPopup();
}

// --- the explorer --------------------------------------------------------------------------
Explorer::Explorer(const Hud& hud) : state_(std::make_unique<ExplorerState>()) {
    state_->font = hud.panelFont();
    state_->hold = &hold_;
    ImGuiIO& io = ImGui::GetIO();
    mapKeys(io);
    io.ClipboardUserData = this;
    io.SetClipboardTextFn = [](void* self, const char* text) {
        auto* me = static_cast<Explorer*>(self);
        if (me->copyText) me->copyText(text);
    };
    io.GetClipboardTextFn = [](void* self) -> const char* {
        static std::string pasted;  // ImGui copies it at once
        auto* me = static_cast<Explorer*>(self);
        pasted = me->pasteText ? me->pasteText() : std::string();
        return pasted.c_str();
    };
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.88f;
}

Explorer::~Explorer() {
    ImGuiIO& io = ImGui::GetIO();
    io.ClipboardUserData = nullptr;
    io.SetClipboardTextFn = nullptr;
    io.GetClipboardTextFn = nullptr;
}

void Explorer::setOpen(bool open) {
    if (open == open_) return;
    open_ = open;
    if (open) return;
    hold_.setPaused(false);
    hold_.setSlowMotion(1.0f);
    input_ = UiInput{};
    panelPress_ = false;
    keysToPanels_.clear();
    state_->items.clear();
    state_->windows.clear();
    // ImGui forgets the mouse, so nothing stays pressed for the next opening.
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
    for (bool& down : io.MouseDown) down = false;
    for (bool& down : io.KeysDown) down = false;
}

bool Explorer::overPanels(glm::vec2 p) const {
    for (const ItemRect& r : state_->windows)
        if (p.x >= r.min.x && p.x < r.max.x && p.y >= r.min.y && p.y < r.max.y) return true;
    return false;
}

bool Explorer::takesMouse(MouseEvent event, glm::vec2 pixel) {
    if (!open_) return false;
    switch (event) {
        case MouseEvent::Down:
            if (!panelPress_) panelPress_ = overPanels(pixel) || ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopupId);
            return panelPress_;
        case MouseEvent::Up: {
            const bool mine = panelPress_;
            panelPress_ = false;
            return mine;
        }
        case MouseEvent::Move:
        case MouseEvent::Wheel: return panelPress_ || overPanels(pixel);
    }
    return false;
}

bool Explorer::takesKey(bool down, int key) {
    if (!open_) return false;
    if (down) {
        const bool mine = ImGui::GetIO().WantTextInput;
        keysToPanels_[key] = mine;
        return mine;
    }
    const auto it = keysToPanels_.find(key);
    const bool mine = it != keysToPanels_.end() ? it->second : ImGui::GetIO().WantTextInput;
    if (it != keysToPanels_.end()) keysToPanels_.erase(it);
    return mine;
}

void Explorer::prepare(eng::Runtime& runtime, const CameraView* mainCamera, glm::ivec2 window) {
    state_->runtime = &runtime;
    state_->camera = mainCamera;
    state_->window = window;
    state_->copyText = copyText;
    state_->onEdit = onEdit;
}

void Explorer::beginFrame() {
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = input_.mouse.x < 0.0f ? ImVec2(-FLT_MAX, -FLT_MAX) : ImVec2(input_.mouse.x, input_.mouse.y);
    for (std::size_t b = 0; b < UiInput::kButtons; ++b) io.MouseDown[b] = input_.held[b] || input_.pressed[b];
    io.MouseWheel = input_.wheel;
    for (std::size_t k = 0; k < UiInput::kKeys; ++k) io.KeysDown[k] = input_.keysHeld[k] || input_.keysPressed[k];
    io.KeyCtrl = input_.ctrl;
    io.KeyShift = input_.shift;
    io.KeyAlt = input_.alt;
    if (!input_.text.empty()) io.AddInputCharactersUTF8(input_.text.c_str());
    input_.frameSeen();
}

void Explorer::drawPanels() {
    ExplorerState& s = *state_;
    s.items.clear();
    s.windows.clear();
    if (!s.runtime) return;
    drawOverlay(s);
    drawTreePanel(s);
    drawPropertiesPanel(s);
    drawStorePanel(s);
    drawTimePanel(s);
}

eng::SceneObject* Explorer::selected() const { return state_->selection.get(); }
const std::string& Explorer::lastError() const { return state_->error; }

std::optional<ItemRect> Explorer::itemRect(std::string_view key) const {
    const auto it = state_->items.find(key);
    if (it == state_->items.end()) return std::nullopt;
    return it->second;
}

}  // namespace frontend
