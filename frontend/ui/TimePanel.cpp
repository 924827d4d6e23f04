// The explorer's hold of the frame loop: pause, one frame, slow motion; the overlay switch.
#include <imgui.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/time/Time.hpp"
#include "frontend/ui/ExplorerState.hpp"

namespace frontend {

// Reads the frame hold anew on each draw and changes it only on a click or a slider move. `s.hold`
// must be set before this is called.
void drawTimePanel(ExplorerState& s) {
    const float w = static_cast<float>(s.window.x);
    ImGui::SetNextWindowPos(ImVec2(316, 8), ImGuiCond_Once);
    // Fills the gap between the panels at either side: 1280 wide gives 548, from 316 to 864. At
    // 800 the sum gives 68, so the minimum of 200 applies.
    ImGui::SetNextWindowSize(ImVec2(std::max(200.0f, w - 316 - 416), 92), ImGuiCond_Once);
    const bool shown = ImGui::Begin("Time");
    s.markWindow();
    if (shown) {
        FrameHold& hold = *s.hold;
        if (ImGui::Button(hold.paused() ? "Run" : "Pause")) hold.setPaused(!hold.paused());
        s.mark("pause");
        ImGui::SameLine();
        if (ImGui::Button("Step")) hold.requestStep();
        s.mark("step");
        ImGui::SameLine();
        // The slider edits a copy, which is passed back through setSlowMotion only when it
        // changed.
        float slow = hold.slowMotion();
        ImGui::SetNextItemWidth(120);
        if (ImGui::SliderFloat("speed", &slow, FrameHold::kSlowest, 1.0f, "%.2fx")) hold.setSlowMotion(slow);
        s.mark("slow");
        ImGui::SameLine();
        // drawOverlay reads this flag to add the colliders and touching pairs.
        ImGui::Checkbox("physics", &s.physicsOverlay);
        s.mark("physics");
        const eng::Time& t = s.runtime->time();
        ImGui::Text("game time %.3f s, frame %lld, timeScale %g", t.time(), static_cast<long long>(t.frameCount()), t.timeScale());
    }
    ImGui::End();
}

}  // namespace frontend
