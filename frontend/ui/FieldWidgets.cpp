// A reflected field's rows: arrays and records open into their elements' and parts' rows,
// each edited on its own through the same reflection; anything else is one value row.
#include <imgui.h>

#include "engine/core/Scene.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "frontend/ui/ExplorerState.hpp"
#include "frontend/ui/ValueWidget.hpp"

namespace frontend {
namespace {

std::string keyOf(const FieldPlace& place) { return std::string("field:").append(place.label()); }
std::string indexName(std::size_t i) { return std::string("[").append(std::to_string(i)).append("]"); }

FieldPlace inner(const FieldPlace& place, FieldPart part) {
    FieldPlace p = place;
    p.parts.push_back(std::move(part));
    return p;
}

}  // namespace

void drawField(ExplorerState& s, const FieldPlace& place, const std::string& name) {
    const eng::FieldAccess* access = place.access();
    void* storage = place.storage();
    const eng::FieldKind kind = access ? access->kind() : eng::FieldKind::Record;
    const std::string key = keyOf(place);
    // Arrays and records held in a field open into rows of their own.
    const bool opens = storage && (kind == eng::FieldKind::Array || kind == eng::FieldKind::Record);
    if (opens) {
        const std::size_t n = kind == eng::FieldKind::Array ? access->size(storage) : 0;
        const std::string title = kind == eng::FieldKind::Array ? std::string(name).append(" ").append(indexName(n)) : name;
        ImGui::PushID(key.c_str());
        const bool open = ImGui::TreeNode("##f", "%s", title.c_str());
        s.mark(key);
        s.contextMenu(key, fieldSelector(s.runtime->scene(), place), place.read(), place.writable(), access);
        if (s.jsonAt == key) {
            // Edit as JSON on the whole array or record.
            ValueRow row{key, "", place.read(), nullptr, true, std::nullopt};
            if (const auto edited = drawValueRow(s, row)) s.applied(writeField(*s.runtime, place, *edited), key);
        } else if (s.errorAt == key && !s.error.empty()) {
            ImGui::TextColored(ImVec4(1.0f, 0.35f, 0.3f, 1.0f), "%s", s.error.c_str());
        }
        if (open) {
            if (kind == eng::FieldKind::Array)
                for (std::size_t i = 0; i < n; ++i) drawField(s, inner(place, {true, i, {}}), indexName(i));
            else
                for (const auto& part : static_cast<const eng::RecordAccess*>(access)->parts())
                    drawField(s, inner(place, {false, 0, part.name}), part.name);
            ImGui::TreePop();
        }
        ImGui::PopID();
        return;
    }
    ValueRow row{key, name, place.read(), access, place.writable(), fieldSelector(s.runtime->scene(), place)};
    if (const auto edited = drawValueRow(s, row)) s.applied(writeField(*s.runtime, place, *edited), key);
}

}  // namespace frontend
