// The non-negative number accessor (see the header).
#include "engine/scene/NonNegativeFloat.hpp"

#include <nlohmann/json.hpp>

#include "engine/scene/LoadContext.hpp"

namespace eng {
namespace {

class NonNegativeFloat final : public FieldAccess {
public:
    FieldKind kind() const override { return FieldKind::Float; }
    std::string expected() const override { return "number of 0 or more"; }
    nlohmann::json toJson(const void* value) const override { return floatAccess().toJson(value); }
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override {
        float v = 0.0f;
        // The sign is tested only once readFloat() has succeeded, and the field is written only
        // after both tests, so -0.5 is reported and the field keeps its earlier value.
        if (!readFloat(j, v) || v < 0.0f) return ctx.error("expected " + expected() + ", got " + j.dump());
        *static_cast<float*>(value) = v;
    }
};

}  // namespace

const FieldAccess& nonNegativeFloatAccess() {
    // Built on the first call and shared by reference, which works because the accessor holds no
    // state.
    static const NonNegativeFloat access;
    return access;
}

}  // namespace eng
