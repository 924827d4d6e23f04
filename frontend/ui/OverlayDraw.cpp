// The explorer's drawings over the 3D view (frontend/view/DebugLines): the selection's
// outline, and with the physics switch on the colliders and touching pairs, through the main
// view's camera, under the panels.
#include <imgui.h>

#include "engine/core/Scene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/runtime/Runtime.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/view/DebugLines.hpp"
#include "frontend/view/SceneDraw.hpp"

namespace frontend {

void drawOverlay(ExplorerState& s) {
    if (!s.camera || !s.runtime->hasScene()) return;
    DebugLines lines;
    if (eng::SceneObject* o = s.selection.get()) addOutline(*o, lines);
    if (s.physicsOverlay) {
        addColliders(s.runtime->scene(), lines);
        if (eng::PhysicsWorld* world = s.runtime->physics()) addTouching(world->touching(), lines);
    }
    if (lines.lines.empty()) return;
    const glm::vec2 window(s.window);
    const glm::mat4 toClip = s.camera->projection(window.x / std::max(window.y, 1.0f)) * s.camera->view();
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();
    for (const ScreenLine& l : projectLines(lines, toClip, window))
        dl.AddLine(ImVec2(l.a.x, l.a.y), ImVec2(l.b.x, l.b.y), ImGui::ColorConvertFloat4ToU32(ImVec4(l.color.r, l.color.g, l.color.b, l.color.a)),
                   2.0f);
}

}  // namespace frontend
