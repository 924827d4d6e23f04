// The model field's accessor (see the header).
#include "engine/scene/ModelRef.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/LoadContext.hpp"

namespace eng {
namespace {

class ModelField final : public FieldAccess {
public:
    FieldKind kind() const override { return FieldKind::String; }
    std::string expected() const override { return "model name"; }
    nlohmann::json toJson(const void* value) const override { return static_cast<const ModelRef*>(value)->name; }
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<ModelRef*>(value);
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out = {};
            return;
        }
        if (!j.is_string()) return ctx.error("expected " + expected() + ", got " + describeJson(j));
        // The name stays even when the model does not load, so its node is not reported as
        // naming no model on top of the model's own error.
        out = {j.get<std::string>(), nullptr};
        if (!ctx.assets) return ctx.error("no model '" + out.name + "': nothing to read models from");
        ModelLibrary::Found found = ctx.assets->models().find(out.name);
        if (!found.model) return ctx.error(found.error);
        out.model = std::move(found.model);
    }
};

}  // namespace

const FieldAccess& modelAccess() {
    static const ModelField access;
    return access;
}

}  // namespace eng
