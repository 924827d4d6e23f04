// The reflection table of one component type: its fields (with required flag and expected
// array size), its named operations and its static fields. One table serves the scene
// loader, button bindings, ScheduleCall, the scenario runner and any explorer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.hpp"

namespace eng {

class SceneHost;
class FieldAccess;
class LoadContext;

struct FieldInfo {
    std::string name;
    bool required = false;
    int expectedSize = -1;  // for arrays: the size the design expects, or -1
    const FieldAccess* access = nullptr;
    // A plain field has an address; a property has a getter and, unless read-only, a setter.
    std::function<void*(Component&)> address;
    // Writes the value into its second argument (keeps the JSON library out of script headers).
    std::function<void(const Component&, nlohmann::json&)> getter;
    std::function<void(Component&, const nlohmann::json&, LoadContext&)> setter;

    nlohmann::json get(const Component& c) const;
    void set(Component& c, const nlohmann::json& j, LoadContext& ctx) const;
    bool readOnly() const { return !address && !setter; }
};

using OpArg = std::variant<std::monostate, int, float, std::string>;
enum class ArgKind { None, Int, Float, String };
const char* toString(ArgKind kind);
// What an operation hands back: nothing, or a plain value.
using OpResult = std::variant<std::monostate, bool, int, float, std::string>;

struct OpInfo {
    std::string name;
    // Operations of at most one parameter and no result (buttons, scheduled calls) have
    // `call`; it is empty for the others.
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> call;
    // Every operation: its parameters, whether it returns a value, and a call taking one
    // argument per parameter (the component is null for a static operation).
    std::vector<ArgKind> params;
    bool returns = false;
    std::function<OpResult(Component*, const std::vector<OpArg>&)> invoke;
};

struct StaticFieldInfo {
    std::string name;
    const FieldAccess* access = nullptr;
    void* address = nullptr;
    std::function<void()> reset;
};

struct TypeInfo : ComponentType {
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<StaticFieldInfo> statics;
    std::vector<OpInfo> staticOps;
    // Runs once the scene load has read every field of every component (prefab overrides
    // too), for checks that involve several fields; it reports through the context.
    std::function<void(const Component&, LoadContext&)> loadCheck;

    const FieldInfo* field(std::string_view n) const;
    const OpInfo* op(std::string_view n) const;
    const OpInfo* staticOp(std::string_view n) const;
    const StaticFieldInfo* staticField(std::string_view n) const;
    // Every handle field learns its name, so using it empty says which one.
    void prepare(Component& c) const override;

private:
    // Where the handle fields are among `fields`, found on the first prepare, with the name
    // each is wired under ("Type.field"); the names stay with the type, as long as any
    // component of it.
    struct HandleField {
        std::size_t field;
        const std::string* origin;
    };
    mutable std::vector<HandleField> handleFields_;
    mutable std::deque<std::string> handleOrigins_;
    mutable std::size_t handlesOf_ = ~std::size_t{0};  // the field count they were found in
};

// Every component's type is a TypeInfo: components are created only from these tables.
inline const TypeInfo& Component::typeInfo() const { return static_cast<const TypeInfo&>(componentType()); }

// Runs a named operation with its argument, as a button or a scheduled call does: a wrong
// argument kind and the operation's own exception are script errors of `c`.
void callOp(SceneHost& host, Component& c, const OpInfo& op, const OpArg& arg);

// Built on first use from T::TypeName and T::reflect (see Reflector.hpp).
template <class T>
const TypeInfo& typeInfoOf();

}  // namespace eng
