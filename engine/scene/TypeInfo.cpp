/*
 * Fills and reads the reflection tables through which components are handled by name. The
 * Reflector methods at the end put fields and operations into a type's table; the lookups find an
 * entry by name, and FieldInfo or callOp applies it to a component. A table has to be complete
 * before pointers from the lookups are kept, because they point into vectors that a later append
 * may move.
 */
#include "engine/scene/TypeInfo.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneHost.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Reflector.hpp"

namespace eng {

const char* toString(ArgKind kind) {
    switch (kind) {
        case ArgKind::None: return "no argument";
        case ArgKind::Int: return "an integer";
        case ArgKind::Float: return "a number";
        case ArgKind::String: return "a string";
    }
    return "?";
}

void TypeInfo::prepare(Component& c) const {
    // The starting count of ~0 matches no real table, so the first call scans even a type without
    // fields; later calls reuse the result while the field count stays the same.
    if (handlesOf_ != fields.size()) {
        handleFields_.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FieldKind k = fields[i].access ? fields[i].access->kind() : FieldKind::Bool;
            // The origin pointer stays good as more names are added, since appending to a deque
            // does not move its elements. A field without an accessor was taken as Bool above and
            // is passed over.
            if (fields[i].address && (k == FieldKind::ObjectRef || k == FieldKind::ComponentRef))
                handleFields_.push_back({i, &handleOrigins_.emplace_back(name + "." + fields[i].name)});
        }
        handlesOf_ = fields.size();
    }
    for (const HandleField& h : handleFields_) static_cast<RefBase*>(fields[h.field].address(c))->setOrigin(h.origin);
}

void callOp(SceneHost& host, Component& c, const OpInfo& op, const OpArg& arg) {
    if (!op.call) {
        host.reportScriptError(c, "operation " + op.name + " takes several arguments or returns a value; only a scenario call runs it");
        return;
    }
    // This cast needs OpArg's alternatives in the same order as ArgKind: 2.5f sits at index 2,
    // which is Float. Nothing is converted, so an int 3 given to a Float operation is refused.
    const ArgKind given = static_cast<ArgKind>(arg.index());
    if (given != op.arg) {
        host.reportScriptError(c, "operation " + op.name + " takes " + toString(op.arg) + ", was given " + toString(given));
        return;
    }
    host.guarded(c, [&] { op.call(c, arg); });
}

nlohmann::json FieldInfo::get(const Component& c) const {
    // A getter goes before the address; without one, both `address` and `access` must be set.
    if (getter) {
        nlohmann::json out;
        getter(c, out);
        return out;
    }
    return access->toJson(address(const_cast<Component&>(c)));
}

void FieldInfo::set(Component& c, const nlohmann::json& j, LoadContext& ctx) const {
    if (address) access->fromJson(address(c), j, ctx);
    else if (setter) setter(c, j, ctx);
    else ctx.error("'" + name + "' is read-only");
}

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const OpInfo* TypeInfo::op(std::string_view n) const {
    // addOp and addMethod accept a name twice, and the first one added is found.
    for (const auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}
const OpInfo* TypeInfo::staticOp(std::string_view n) const {
    for (const auto& o : staticOps)
        if (o.name == n) return &o;
    return nullptr;
}
const StaticFieldInfo* TypeInfo::staticField(std::string_view n) const {
    for (const auto& s : statics)
        if (s.name == n) return &s;
    return nullptr;
}

namespace detail {
void toJsonVia(const FieldAccess& a, const void* value, nlohmann::json& out) { out = a.toJson(value); }
void fromJsonVia(const FieldAccess& a, void* value, const nlohmann::json& j, LoadContext& ctx) {
    a.fromJson(value, j, ctx);
}
}  // namespace detail

Reflector& Reflector::addField(FieldInfo f) {
    for (auto& existing : type_.fields) {
        if (existing.name == f.name) {  // a subclass re-declaring a field replaces it
            existing = std::move(f);
            return *this;
        }
    }
    type_.fields.push_back(std::move(f));
    return *this;
}

Reflector& Reflector::addOp(std::string_view name, ArgKind kind, std::function<void(Component&, const OpArg&)> call) {
    OpInfo op{std::string(name), kind, call};
    if (kind != ArgKind::None) op.params.push_back(kind);
    // Unlike callOp, this checks no kinds: an empty list becomes the monostate argument, and `c`
    // must not be null.
    op.invoke = [call](Component* c, const std::vector<OpArg>& args) -> OpResult {
        call(*c, args.empty() ? OpArg{} : args.front());
        return {};
    };
    type_.ops.push_back(std::move(op));
    return *this;
}

Reflector& Reflector::addMethod(OpInfo op, bool isStatic) {
    (isStatic ? type_.staticOps : type_.ops).push_back(std::move(op));
    return *this;
}

const FieldAccess* Reflector::ownAccess(std::unique_ptr<FieldAccess> access) {
    // Accessors live as long as the type tables, i.e. the whole process.
    static std::vector<std::unique_ptr<FieldAccess>> owned;
    // Growth moves the unique_ptrs, not the accessors they own, so pointers returned earlier stay
    // valid.
    owned.push_back(std::move(access));
    return owned.back().get();
}

}  // namespace eng
