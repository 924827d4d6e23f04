// The explorer's properties of the selected object: its scene-file keys (name, tag, shown
// flag, local position, rotation, scale), then each component with every reflected field,
// a script's static fields (read-only: no scene file sets them) and its pending scheduled
// calls and running sequences.
#include <imgui.h>

#include "engine/core/Scene.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/scene/ValueText.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/time/SequenceRunner.hpp"
#include "engine/time/Time.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/ui/ValueWidget.hpp"

namespace frontend {
namespace {

// Each frame reads every key afresh from the object, so the rows follow changes made by the
// running game. An edit goes out through writeObjectKey, and its result is handed to `applied`
// under the row's id, the same id drawValueRow compares with `errorAt`.
void keyRows(ExplorerState& s, eng::SceneObject& o) {
    eng::Scene& scene = s.runtime->scene();
    for (const std::string& key : frontend::objectKeys()) {
        const std::string id = "key:" + key;
        const nlohmann::json value = readObjectKey(o, key);
        // The access picks the widget: a checkbox for "active", a text field for "name" and "tag",
        // three floats for any other key. A key of another type needs its own case here.
        const eng::FieldAccess* access = key == "active" ? &eng::boolAccess()
                                         : key == "name" || key == "tag" ? &eng::stringAccess()
                                                                         : &eng::vec3Access();
        ValueRow row{id, key, value, access, true, objectKeySelector(scene, o, key)};
        if (const auto edited = drawValueRow(s, row))
            s.applied(writeObjectKey(*s.runtime, o, key, *edited), id);
    }
    // Plain text and not a ValueRow, so the world position can be read here but not edited.
    ImGui::TextDisabled("world position %s", eng::valueText(eng::transformProperties().find("position")->get(o.transform())).c_str());
}

void timing(ExplorerState& s, eng::Component& c) {
    const double now = s.runtime->time().time(), real = s.runtime->time().realtimeSinceStartup();
    for (const auto& call : s.runtime->scheduler().pendingFor(c))
        ImGui::BulletText("scheduled %s in %.2f s", call.op.c_str(), call.due - now);
    for (const auto& seq : s.runtime->sequences().runningFor(c)) {
        using K = eng::WaitRequest::Kind;
        // A realtime wait is due on the realtime clock and a scaled one on game time. Subtracting
        // the wrong clock would give a meaningless countdown once the two drift apart, as in a
        // pause or slow motion.
        if (seq.kind == K::Scaled) ImGui::BulletText("sequence %s: waits %.2f s", seq.name.c_str(), seq.due - now);
        else if (seq.kind == K::Realtime) ImGui::BulletText("sequence %s: waits %.2f s real time", seq.name.c_str(), seq.due - real);
        else ImGui::BulletText("sequence %s: next frame", seq.name.c_str());
    }
}

void statics(ExplorerState& s, const eng::TypeInfo& type) {
    if (type.statics.empty()) return;
    // A closed node pushes nothing, so this return must skip the TreePop below.
    if (!ImGui::TreeNode("static fields")) return;
    for (const eng::StaticFieldInfo& f : type.statics) {
        const std::string id = "static:" + type.name + "::" + f.name;
        // The id is built from the type and not the component, since the value belongs to the
        // type. `false` makes the row read-only, so drawValueRow returns nothing and its result is
        // ignored.
        ValueRow row{id, f.name, f.access->toJson(f.address), f.access, false, type.name + "::" + f.name};
        drawValueRow(s, row);
    }
    ImGui::TreePop();
}

void component(ExplorerState& s, eng::Component& c, int n) {
    const eng::TypeInfo& type = c.typeInfo();
    // The component's address keeps apart the widgets of two components that have the same type
    // and field names.
    ImGui::PushID(&c);
    // ImGui hides what follows "##" but uses it in the widget's ID: the third component's header
    // "Light##2" reads "Light".
    const bool open = ImGui::CollapsingHeader((type.name + "##" + std::to_string(n)).c_str(), ImGuiTreeNodeFlags_DefaultOpen);
    s.mark("component:" + type.name);
    if (open) {
        for (const eng::FieldInfo& f : type.fields) drawField(s, FieldPlace{&c, &f, {}}, f.name);
        statics(s, type);
        timing(s, c);
    }
    ImGui::PopID();
}

}  // namespace

void drawPropertiesPanel(ExplorerState& s) {
    const glm::vec2 w(s.window);
    // Placed only once, so the user can move the window afterwards. In a window 1280 wide it spans
    // 872 to 1272, leaving 8 pixels at the right edge.
    ImGui::SetNextWindowPos(ImVec2(w.x - 408, 8), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(400, w.y - 16), ImGuiCond_Once);
    const bool shown = ImGui::Begin("Properties");
    s.markWindow();
    eng::SceneObject* o = s.selection.get();
    if (shown && !o) ImGui::TextDisabled("select an object in the scene tree");
    if (shown && o) {
        ImGui::TextUnformatted(o->path().c_str());
        ImGui::Separator();
        keyRows(s, *o);
        int n = 0;
        for (const auto& c : o->components()) component(s, *c, n++);
    }
    // ImGui needs End for each Begin, also when Begin returned false, so no path above returns
    // early.
    ImGui::End();
}

}  // namespace frontend
