// The explorer's view of the progress store: every key with its value, each edited in its
// own type through the store itself (it saves them at the end of the frame, as a script's).
#include <variant>

#include <imgui.h>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/store/PrefsStore.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/ui/ValueWidget.hpp"
#include "frontend/view/ScenarioStepText.hpp"

namespace frontend {
namespace {

// The value typed, in the key's own type; nullopt when the JSON does not fit it.
std::optional<eng::PrefsStore::Value> valueAs(const eng::PrefsStore::Value& was, const nlohmann::json& j) {
    if (std::holds_alternative<int>(was) && j.is_number_integer()) return j.get<int>();
    if (std::holds_alternative<float>(was) && j.is_number()) return j.get<float>();
    if (std::holds_alternative<std::string>(was) && j.is_string()) return j.get<std::string>();
    return std::nullopt;
}

void write(eng::PrefsStore& store, const std::string& key, const eng::PrefsStore::Value& v) {
    if (const int* i = std::get_if<int>(&v)) store.setInt(key, *i);
    else if (const float* f = std::get_if<float>(&v)) store.setFloat(key, *f);
    else if (const std::string* t = std::get_if<std::string>(&v)) store.setString(key, *t);
}

}  // namespace

void drawStorePanel(ExplorerState& s) {
    const float h = static_cast<float>(s.window.y);
    ImGui::SetNextWindowPos(ImVec2(8, h * 0.62f + 16), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(300, h * 0.38f - 24), ImGuiCond_Once);
    const bool shown = ImGui::Begin("Store");
    s.markWindow();
    if (shown) {
        eng::PrefsStore& store = s.runtime->prefs();
        for (const auto& [key, value] : store.values()) {
            const std::string id = "store:" + key;
            nlohmann::json j;
            const eng::FieldAccess* access = &eng::stringAccess();
            if (const int* i = std::get_if<int>(&value)) j = *i, access = &eng::intAccess();
            else if (const float* f = std::get_if<float>(&value)) j = *f, access = &eng::floatAccess();
            else if (const std::string* t = std::get_if<std::string>(&value)) j = *t;
            const auto edited = drawValueRow(s, ValueRow{id, key, j, access, true, "pref:" + key});
            if (!edited) continue;
            if (const auto v = valueAs(value, *edited)) {
                write(store, key, *v);
                EditResult r;
                r.applied = true;
                r.step = prefStep(key, *v);
                s.applied(r, id);
            } else {
                EditResult r;
                r.error = "\"" + key + "\" holds " + std::string(access->expected()) + "s, not " + eng::describeJson(*edited);
                s.applied(r, id);
            }
        }
    }
    ImGui::End();
}

}  // namespace frontend
