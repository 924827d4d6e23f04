// Reading, checking and writing click bindings. Targets resolve after every object of the
// scene exists (deferred through LoadContext, like handles).
#include "engine/ui/ClickBinding.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {
using nlohmann::json;

namespace {

// The argument as written, before its operation is known; false if no argument can look so.
bool readArg(const json& j, OpArg& out) {
    // The integer test must come before is_number, which is true for integers too: 3 becomes an
    // int, 3.5 a float. Booleans, arrays and objects match no branch and are refused.
    if (j.is_null()) out = std::monostate{};
    else if (j.is_number_integer()) out = static_cast<int>(j.get<long long>());
    else if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = j.get<std::string>();
    else return false;
    return true;
}

json argToJson(const OpArg& a) {
    // The case numbers are positions in the OpArg variant, so reordering its alternatives breaks
    // this switch. Index 0, std::monostate, falls to null.
    switch (a.index()) {
        case 1: return std::get<int>(a);
        case 2: return std::get<float>(a);
        case 3: return std::get<std::string>(a);
        default: return nullptr;
    }
}

// Fits the written argument to what the operation takes (an integer serves for a number);
// returns the problem, or an empty string.
std::string fitArg(OpArg& arg, const json& written, ArgKind kind) {
    // The cast holds only while ArgKind lists its kinds in the same order as OpArg's alternatives.
    const ArgKind given = static_cast<ArgKind>(arg.index());
    if (kind == ArgKind::Float && given == ArgKind::Int) {
        // Reads the number again from the JSON instead of converting the stored int, so a value
        // too wide for int is not narrowed on its way to float.
        if (written.is_number_integer()) arg = written.get<float>();
        return {};
    }
    if (given == kind) return {};
    return std::string("takes ") + toString(kind) + ", but the binding gives " + toString(given);
}

// Loads a binding in two stages: fromJson checks the shape and stores the names at once, and
// resolve later finds the component and checks the operation and argument against its type.
class ClickBindingAccess : public FieldAccess {
public:
    FieldKind kind() const override { return FieldKind::Record; }
    std::string expected() const override { return "{\"target\": PATH, \"script\": TYPE, \"op\": NAME, \"arg\": VALUE}"; }

    json toJson(const void* value) const override {
        const auto& b = *static_cast<const ClickBinding*>(value);
        const Component* c = static_cast<const Component*>(b.target.get());
        // A live target is written with its present path, so a moved or renamed object saves
        // correctly; once it is gone, the path as loaded is kept.
        json j{{"target", c ? json(c->object().path()) : json(b.targetPath)}, {"script", b.script}, {"op", b.op}};
        if (b.arg.index() != 0) j["arg"] = argToJson(b.arg);
        return j;
    }

    void fromJson(void* value, const json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<ClickBinding*>(value);
        if (!j.is_object()) return ctx.error("expected " + expected());
        // Failures only clear this flag, so the remaining checks still run and one bad binding can
        // report several problems.
        bool ok = true;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "target" && it.key() != "script" && it.key() != "op" && it.key() != "arg") {
                ctx.error("unknown binding key \"" + it.key() + "\"");
                ok = false;
            }
        for (const char* key : {"target", "script", "op"})
            if (!j.contains(key) || !j[key].is_string()) {
                ctx.error(std::string("a binding needs \"") + key + "\" as a string");
                ok = false;
            }
        // A missing "arg" counts as null, which readArg turns into std::monostate, the form for an
        // operation without an argument.
        const json written = j.contains("arg") ? j["arg"] : json(nullptr);
        OpArg arg;
        if (!readArg(written, arg)) {
            ctx.error("\"arg\" must be an integer, a number, a string or null");
            ok = false;
        }
        if (!ok) return;
        out = ClickBinding{nullptr, j["target"].get<std::string>(), j["script"].get<std::string>(),
                           j["op"].get<std::string>(), arg};
        // The call holds a reference to the list element, so the vector must not reallocate or
        // drop it before the deferred work runs. The written argument is copied, so it does not
        // depend on the lifetime of j.
        ctx.resolveLater([&ctx, &out, written] { resolve(out, written, ctx); });
    }

private:
    static void resolve(ClickBinding& b, const json& written, LoadContext& ctx) {
        // Starts from a null target, so each early return below leaves the binding without a
        // component but with its names intact.
        b.target = nullptr;
        b.target.setOrigin(ctx.labelOrigin());
        SceneObject* o = ctx.resolvePath(b.targetPath);
        if (!o) return;
        const TypeInfo* type = ctx.scene().host().types().find(b.script);
        if (!type) return ctx.error("unknown script type '" + b.script + "'");
        Component* target = nullptr;
        // The first match in component order wins when the object carries several of the same
        // type.
        for (const auto& c : o->components())
            if (&c->typeInfo() == type || c->typeName() == b.script) {
                target = c.get();
                break;
            }
        if (!target) return ctx.error("no " + b.script + " on '" + o->path() + "'");
        const OpInfo* op = type->op(b.op);
        if (!op) return ctx.error(b.script + " has no operation '" + b.op + "'");
        if (!op->call) return ctx.error(b.script + "." + b.op + " takes several arguments or returns a value; a button cannot run it");
        // This may also change b.arg: an integer 3 given to a float operation is stored as 3.0f.
        if (std::string problem = fitArg(b.arg, written, op->arg); !problem.empty())
            return ctx.error(b.script + "." + b.op + " " + problem);
        b.target = Ref<Component>(target);
        // The assignment above puts a new Ref in place of the labelled one, so the origin is set
        // again.
        b.target.setOrigin(ctx.labelOrigin());
    }
};

}  // namespace

const FieldAccess& clickBindingListAccess() {
    // Built on the first call and shared by later ones. The element accessor comes first because
    // the list accessor is constructed from it; the lambdas give it the size, resizing and element
    // address of the untyped vector.
    static const ClickBindingAccess element;
    static const VectorAccess list(
        element, [](const void* v) { return static_cast<const std::vector<ClickBinding>*>(v)->size(); },
        [](void* v, std::size_t n) { static_cast<std::vector<ClickBinding>*>(v)->resize(n); },
        [](void* v, std::size_t i) -> void* { return &(*static_cast<std::vector<ClickBinding>*>(v))[i]; });
    return list;
}

}  // namespace eng
