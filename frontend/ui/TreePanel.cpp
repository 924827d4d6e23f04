// The explorer's scene tree: a search by name (a flat list of the matching objects' paths),
// or the whole hierarchy; hidden objects greyed, each with its own shown flag to switch, a
// click selects.
#include <imgui.h>

#include "engine/core/Scene.hpp"
#include "engine/runtime/Runtime.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/view/FieldEdit.hpp"
#include "frontend/view/ObjectSearch.hpp"

namespace frontend {
namespace {

// Text colour for objects that are not active in the hierarchy.
const ImVec4 kHidden{0.55f, 0.55f, 0.55f, 1.0f};

// The shown flag's box, written as a scene file's "active".
void shownBox(ExplorerState& s, eng::SceneObject& o, const std::string& path) {
    // This is the object's own flag, while row() greys by activeInHierarchy. A child of a hidden
    // parent can therefore be ticked and grey at once.
    bool active = o.activeSelf();
    if (ImGui::Checkbox("##shown", &active)) s.applied(writeObjectKey(*s.runtime, o, "active", active), "key:active");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("shown (its own flag)");
    s.mark("shown:" + path);
    ImGui::SameLine();
}

// Draws one line of the tree or of the search results. When `*openOut` comes back true, ImGui has
// pushed a tree level and the caller must call TreePop; for a leaf it is always false.
void row(ExplorerState& s, eng::SceneObject& o, const std::string& path, const std::string& label, bool leaf, bool* openOut) {
    ImGui::PushID(&o);
    shownBox(s, o, path);
    // The same test guards the pop below, so the object's activity must not change between the two
    // or ImGui's style stack loses its balance. shownBox, which can switch the flag, therefore
    // runs before it.
    if (!o.activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kHidden);
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    // A leaf can still report itself open; NoTreePushOnOpen keeps it from pushing a level that
    // nobody would pop.
    if (leaf) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
    if (s.selection.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
    const bool open = ImGui::TreeNodeEx("##node", flags, "%s", label.c_str());
    // A click on the arrow only opens or closes the node and leaves the selection alone.
    if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) s.selection = eng::Ref<eng::SceneObject>(&o);
    s.mark("tree:" + path);
    if (!o.activeInHierarchy()) ImGui::PopStyleColor();
    ImGui::PopID();
    *openOut = open && !leaf;
}

// Draws an object, then its children depth first, but only while its node is open, so a closed
// branch costs a single row.
void subtree(ExplorerState& s, eng::SceneObject& o) {
    const auto& children = o.transform().children();
    const std::string path = o.path();
    bool open = false;
    row(s, o, path, o.name(), children.empty(), &open);
    if (!open) return;
    for (eng::SceneObject* c : children) subtree(s, *c);
    ImGui::TreePop();
}

}  // namespace

void drawTreePanel(ExplorerState& s) {
    const float h = static_cast<float>(s.window.y);
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(300, h * 0.62f), ImGuiCond_Once);
    // Begin returns false when the window is collapsed or fully clipped; the contents are skipped,
    // but End is still due.
    if (!ImGui::Begin("Scene")) {
        s.markWindow();
        ImGui::End();
        return;
    }
    s.markWindow();
    char buffer[128];
    // ImGui edits this copy, and `s.search` is replaced only when the text changes. The buffer
    // holds at most 127 bytes of text and its ending null.
    std::snprintf(buffer, sizeof buffer, "%s", s.search.c_str());
    ImGui::SetNextItemWidth(-1);
    if (ImGui::InputTextWithHint("##search", "search by name", buffer, sizeof buffer)) s.search = buffer;
    s.mark("search");
    if (!s.runtime->hasScene()) {
        ImGui::TextDisabled("no scene");
    } else if (!s.search.empty()) {
        const auto found = findByName(s.runtime->scene(), s.search);
        ImGui::TextDisabled("%zu found", found.size());
        // Only the rows in view are drawn: with 5000 matches and 30 visible, about 30 paths are
        // built. The clipper counts on rows of equal height.
        ImGuiListClipper clip;
        clip.Begin(static_cast<int>(found.size()));
        while (clip.Step())
            for (int i = clip.DisplayStart; i < clip.DisplayEnd; ++i) {
                eng::SceneObject& o = *found[static_cast<std::size_t>(i)];
                const std::string path = o.path();
                bool open = false;
                // Passed as a leaf with the full path as its label, since the flat list shows no
                // parents. `open` stays false, so no TreePop is needed.
                row(s, o, path, path, true, &open);
            }
    } else {
        for (eng::SceneObject* root : s.runtime->scene().roots()) subtree(s, *root);
    }
    ImGui::End();
}

}  // namespace frontend
