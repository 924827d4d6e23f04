// A value's row (see the header).
#include "frontend/ui/ValueWidget.hpp"

#include <algorithm>
#include <vector>

#include <imgui.h>

#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/ValueText.hpp"
#include "frontend/ui/ExplorerState.hpp"

namespace frontend {
namespace {

using nlohmann::json;
// Where the value column starts, measured from the window's left edge.
constexpr float kNameWidth = 130.0f;
const ImVec4 kRefused{1.0f, 0.35f, 0.3f, 1.0f};
// Typed fields report an edit only on Enter, so a half-typed value is never written.
constexpr ImGuiInputTextFlags kTyped = ImGuiInputTextFlags_EnterReturnsTrue;

// A text field over `text`; the whole text once Enter is pressed.
std::optional<std::string> textField(const std::string& text) {
    // InputText cannot grow this buffer, so 256 spare bytes leave room to type: a text of 5 bytes
    // gets 261, for up to 260 and the null. Rebuilding it on every draw loses no typing, because
    // ImGui keeps its own copy while the field is active.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.resize(text.size() + 256, '\0');
    if (!ImGui::InputText("##v", buffer.data(), buffer.size(), kTyped)) return std::nullopt;
    return std::string(buffer.data());
}

// Edits an array of two or three numbers and returns the whole array, not just the changed
// component. Missing or non-numeric entries start at 0: [1, 2] with n = 3 is shown as 1, 2, 0.
std::optional<json> floats(const json& v, int n) {
    float f[4] = {};
    // + 0 shows a read-back -0 as 0.
    for (std::size_t i = 0; i < static_cast<std::size_t>(n) && i < v.size(); ++i) f[i] = (v[i].is_number() ? v[i].get<float>() : 0.0f) + 0.0f;
    const bool done = n == 2 ? ImGui::InputFloat2("##v", f, "%.4g", kTyped) : ImGui::InputFloat3("##v", f, "%.4g", kTyped);
    if (!done) return std::nullopt;
    json out = json::array();
    for (int i = 0; i < n; ++i) out.push_back(f[i]);
    return out;
}

// Chooses the input by the field's kind and returns a value only in a frame where the user made an
// edit. A row without an access counts as a Record and falls to the JSON text field at the end.
std::optional<json> widget(const ValueRow& row) {
    const json& v = row.value;
    switch (row.access ? row.access->kind() : eng::FieldKind::Record) {
        case eng::FieldKind::Bool: {
            bool b = v.is_boolean() && v.get<bool>();
            if (ImGui::Checkbox("##v", &b)) return json(b);
            return std::nullopt;
        }
        case eng::FieldKind::Int: {
            // A value of another type starts at 0. The two zero steps leave out the plus and minus
            // buttons.
            int i = v.is_number_integer() ? v.get<int>() : 0;
            if (ImGui::InputInt("##v", &i, 0, 0, kTyped)) return json(i);
            return std::nullopt;
        }
        case eng::FieldKind::Float: {
            float f = v.is_number() ? v.get<float>() : 0.0f;
            if (ImGui::InputFloat("##v", &f, 0.0f, 0.0f, "%.6g", kTyped)) return json(f);
            return std::nullopt;
        }
        // A vector whose value is not an array gets no input at all.
        case eng::FieldKind::Vec2: return v.is_array() ? floats(v, 2) : std::nullopt;
        case eng::FieldKind::Vec3: return v.is_array() ? floats(v, 3) : std::nullopt;
        case eng::FieldKind::Color: {
            // Starts as opaque white, so a colour of three numbers keeps alpha 1: [0.5, 0, 0]
            // becomes 0.5, 0, 0, 1. ColorEdit4 reports each change as it is dragged, without
            // waiting for Enter.
            float c[4] = {1, 1, 1, 1};
            for (std::size_t i = 0; i < 4 && v.is_array() && i < v.size(); ++i) c[i] = v[i].get<float>();
            if (ImGui::ColorEdit4("##v", c, ImGuiColorEditFlags_Float)) return json::array({c[0], c[1], c[2], c[3]});
            return std::nullopt;
        }
        case eng::FieldKind::Enum: {
            // The cast relies on every access of kind Enum being an EnumAccess.
            const auto& names = static_cast<const eng::EnumAccess*>(row.access)->names();
            // A value that is not a string is shown as text; it then matches no entry unless that
            // text equals a name. Picking an entry returns its name, not its number.
            const std::string now = v.is_string() ? v.get<std::string>() : eng::valueText(v);
            std::optional<json> picked;
            if (ImGui::BeginCombo("##v", now.c_str())) {
                for (const auto& [name, number] : names)
                    if (ImGui::Selectable(name.c_str(), name == now)) picked = name;
                ImGui::EndCombo();
            }
            return picked;
        }
        case eng::FieldKind::String:
        case eng::FieldKind::ObjectRef:
        case eng::FieldKind::ComponentRef:
        case eng::FieldKind::KeyCode:
        case eng::FieldKind::Sprite:
        case eng::FieldKind::Clip:
        case eng::FieldKind::Material: {
            // An empty reference or asset is null in a scene file; an empty string stays one.
            const bool nullable = row.access->kind() != eng::FieldKind::String;
            // Anything but a string, null included, starts as an empty field.
            const auto typed = textField(v.is_string() ? v.get<std::string>() : std::string());
            if (!typed) return std::nullopt;
            if (typed->empty() && nullable) return json(nullptr);
            return json(*typed);
        }
        default: {
            const auto typed = textField(eng::valueText(v));
            if (!typed) return std::nullopt;
            // Parsing with exceptions off lets plain text through: 12 becomes a number, while abc
            // does not parse and is kept as a string.
            const json parsed = json::parse(*typed, nullptr, false);
            return parsed.is_discarded() ? json(*typed) : parsed;
        }
    }
}

}  // namespace

// Draws the name and either the field's own widget or, when `s.jsonAt` names this row, a raw JSON
// field. It never writes the value itself: the caller gets the edit and applies it.
std::optional<json> drawValueRow(ExplorerState& s, const ValueRow& row) {
    // Scoping by the row's id lets every row reuse the labels "##v" and "##json".
    ImGui::PushID(row.id.c_str());
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(row.name.c_str());
    ImGui::SameLine(kNameWidth);
    ImGui::SetNextItemWidth(-1);
    std::optional<json> edited;
    if (s.jsonAt == row.id) {
        // The value as a scene file writes it; Enter applies, Escape or a click away leaves it.
        std::vector<char> buffer(s.jsonText.begin(), s.jsonText.end());
        buffer.resize(s.jsonText.size() + 256, '\0');
        // Takes the focus while no other item is active, so that typing can start at once and
        // leaving the field can later be noticed.
        if (ImGui::IsWindowAppearing() || !ImGui::IsAnyItemActive()) ImGui::SetKeyboardFocusHere();
        const bool enter = ImGui::InputText("##json", buffer.data(), buffer.size(), kTyped);
        // The buffer lasts one call, so the text typed so far is carried to the next frame in the
        // state.
        s.jsonText = buffer.data();
        s.mark("json");
        // Enter also deactivates the field, so it must be tested first; otherwise the edit would
        // be dropped as if the user had left.
        if (enter) {
            try {
                edited = json::parse(s.jsonText);
            } catch (const json::parse_error& e) {
                // Nothing is written; the message says where the text went wrong.
                s.error = row.name + ": not JSON: " + e.what();
                s.errorAt = row.id;
            }
            // Closes the field after a failed parse too; the message then stays under the row's
            // ordinary widget.
            s.jsonAt.clear();
        } else if (ImGui::IsItemDeactivated()) {
            s.jsonAt.clear();
        }
    } else {
        // A read-only value is plain text, which still takes the context menu.
        if (row.editable) edited = widget(row);
        else ImGui::Selectable(eng::valueText(row.value).c_str());
        s.mark(row.id);
        // Called for read-only rows as well, which pass their `editable` flag along.
        s.contextMenu(row.id, row.selector, row.value, row.editable, row.access);
    }
    // The state holds one error at a time, shown under the row whose id it carries.
    if (s.errorAt == row.id && !s.error.empty()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kRefused);
        ImGui::TextWrapped("%s", s.error.c_str());
        ImGui::PopStyleColor();
    }
    ImGui::PopID();
    // The JSON field opens without looking at `editable`, so an edit to a read-only row is
    // discarded here.
    if (!row.editable) return std::nullopt;
    return edited;
}

}  // namespace frontend
