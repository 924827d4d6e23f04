// Fills a TypeInfo from a class's `static void reflect(eng::Reflector&)`:
//
//   static void reflect(eng::Reflector& r) {
//       r.field("Levels", &GameController::Levels, {.required = true, .size = 20});
//       r.op("StartGame", &GameController::StartGame);
//       r.staticField("comptri", &GameController::comptri);
//   }
//
// Every class also names itself: `static constexpr const char* TypeName = "GameController";`.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {

class Script;

struct FieldOptions {
    bool required = false;
    // Exact number of entries the loader expects in an array. A negative value turns the check
    // off, while 0 asks for an empty array.
    int size = -1;
};

namespace detail {
template <class M>
struct MemberOf;
template <class C, class F>
struct MemberOf<F C::*> {
    using Class = C;
    using Type = F;
};
template <class G>
struct GetterOf;
// Matches const getters without parameters. Decaying R turns a getter returning const std::string&
// into the value type std::string, so property() can hold the result in a local variable.
template <class C, class R>
struct GetterOf<R (C::*)() const> {
    using Class = C;
    using Type = std::decay_t<R>;
};
void toJsonVia(const FieldAccess& a, const void* value, nlohmann::json& out);
void fromJsonVia(const FieldAccess& a, void* value, const nlohmann::json& j, LoadContext& ctx);
}  // namespace detail

class Reflector {
public:
    explicit Reflector(TypeInfo& type) : type_(type) {}

    template <class C, class F>
    Reflector& field(std::string_view name, F C::*member, FieldOptions options = {}) {
        FieldInfo f;
        f.name = std::string(name);
        f.required = options.required;
        f.expectedSize = options.size;
        f.access = &accessFor<F>();
        // Keeps the pointer-to-member, not an address, so one FieldInfo serves all instances of
        // the class. The static_cast is unchecked: the component passed in must really be a C.
        f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
        return addField(std::move(f));
    }

    // A field whose JSON form only its own accessor knows (a button's click bindings).
    // `access` must live as long as the type tables (a function-local static).
    template <class C, class F>
    Reflector& customField(std::string_view name, F C::*member, const FieldAccess& access, FieldOptions options = {}) {
        FieldInfo f;
        f.name = std::string(name);
        f.required = options.required;
        f.expectedSize = options.size;
        f.access = &access;
        f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
        return addField(std::move(f));
    }

    template <class C, class E>
    Reflector& enumField(std::string_view name, E C::*member, std::initializer_list<std::pair<const char*, E>> names,
                         FieldOptions options = {}) {
        static_assert(std::is_enum_v<E>);
        EnumAccess::Names table;
        // Values widen to long long so that the non-template EnumAccess can hold them: {"Open",
        // Door::Open} with Open = 2 becomes ("Open", 2).
        for (const auto& [n, v] : names) table.emplace_back(n, static_cast<long long>(v));
        // The two lambdas still know E and cast back to it. The accessor is made for this one
        // field, so ownership goes to ownAccess and the field keeps a raw pointer.
        auto* access = ownAccess(std::make_unique<EnumAccess>(
            std::move(table), [](const void* v) { return static_cast<long long>(*static_cast<const E*>(v)); },
            [](void* v, long long x) { *static_cast<E*>(v) = static_cast<E>(x); }));
        FieldInfo f;
        f.name = std::string(name);
        f.required = options.required;
        f.access = access;
        f.address = [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); };
        return addField(std::move(f));
    }

    // A value behind a getter and a setter (clamping, side effects). The setter may be nullptr.
    template <class G, class S>
    Reflector& property(std::string_view name, G getter, S setter) {
        using C = typename detail::GetterOf<G>::Class;
        using F = typename detail::GetterOf<G>::Type;
        FieldInfo f;
        f.name = std::string(name);
        f.access = &accessFor<F>();
        const FieldAccess* access = f.access;
        f.getter = [getter, access](const Component& c, nlohmann::json& out) {
            F value = (static_cast<const C&>(c).*getter)();
            detail::toJsonVia(*access, &value, out);
        };
        // if constexpr is needed because a call through a nullptr setter would not compile.
        // Without a setter, f.setter stays empty.
        if constexpr (!std::is_same_v<S, std::nullptr_t>) {
            f.setter = [getter, setter, access](Component& c, const nlohmann::json& j, LoadContext& ctx) {
                // Starts from the current value, so anything fromJsonVia leaves untouched keeps
                // its old content. The setter then runs whether or not the JSON was accepted, side
                // effects included.
                F value = (static_cast<const C&>(c).*getter)();
                detail::fromJsonVia(*access, &value, j, ctx);
                (static_cast<C&>(c).*setter)(value);
            };
        }
        return addField(std::move(f));
    }

    template <class C>
    Reflector& op(std::string_view name, void (C::*fn)()) {
        return addOp(name, ArgKind::None, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); });
    }
    template <class C>
    Reflector& op(std::string_view name, void (C::*fn)(int)) {
        // ArgKind names the alternative the argument must hold. std::get does not convert, so an
        // operation registered as Int throws std::bad_variant_access when handed a float.
        return addOp(name, ArgKind::Int, [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<int>(a)); });
    }
    template <class C>
    Reflector& op(std::string_view name, void (C::*fn)(float)) {
        return addOp(name, ArgKind::Float,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<float>(a)); });
    }
    template <class C>
    Reflector& op(std::string_view name, void (C::*fn)(std::string)) {
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    Reflector& op(std::string_view name, void (C::*fn)(const std::string&)) {
        // Needs its own overload because void(const std::string&) and void(std::string) are
        // different function types, and template deduction does not convert between them.
        return addOp(name, ArgKind::String,
                     [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); });
    }

    // Operations with several parameters or a result, for the scenario runner's calls and
    // checks (buttons and scheduled calls take the ones above). Parameters are int, float or
    // a string; a result is bool, int, float or a string.
    template <class C, class R, class... A>
        requires(sizeof...(A) > 1 || !std::is_void_v<R>)
    Reflector& op(std::string_view name, R (C::*fn)(A...)) {
        // The requires clause leaves void operations with zero or one parameter to the overloads
        // above: bool Has(int) lands here, void Set(int) does not.
        return addMethod(methodInfo<R, A...>(name, [fn](Component* c, auto&&... a) -> R {
            return (static_cast<C*>(c)->*fn)(std::forward<decltype(a)>(a)...);
        }), false);
    }
    template <class C, class R, class... A>
        requires(sizeof...(A) > 1 || !std::is_void_v<R>)
    Reflector& op(std::string_view name, R (C::*fn)(A...) const) {
        return addMethod(methodInfo<R, A...>(name, [fn](Component* c, auto&&... a) -> R {
            return (static_cast<const C*>(c)->*fn)(std::forward<decltype(a)>(a)...);
        }), false);
    }
    // A static operation of the class (`Type::Op` in a scenario call).
    template <class R, class... A>
    Reflector& staticOp(std::string_view name, R (*fn)(A...)) {
        // The component pointer is ignored, so no instance is needed. With no requires clause
        // here, static operations with no parameters and no result are accepted too.
        return addMethod(methodInfo<R, A...>(name, [fn](Component*, auto&&... a) -> R { return fn(std::forward<decltype(a)>(a)...); }),
                         true);
    }

    // A check of several fields together, run when the scene load has read them all (a
    // model's node against the model): `void C::check(LoadContext&) const`.
    template <class C>
    Reflector& loadCheck(void (C::*fn)(LoadContext&) const) {
        // There is one slot per type, so a second loadCheck call replaces the first.
        type_.loadCheck = [fn](const Component& c, LoadContext& ctx) { (static_cast<const C&>(c).*fn)(ctx); };
        return *this;
    }

    // A class's static field; each new Runtime puts it back to `initial`.
    template <class F>
    Reflector& staticField(std::string_view name, F* address, F initial = F{}) {
        StaticFieldInfo s;
        s.name = std::string(name);
        s.access = &accessFor<F>();
        s.address = address;
        // The value in the class's own definition is not consulted. An int that starts at 3 but is
        // registered without an initial value goes back to 0, so pass 3 here as well.
        s.reset = [address, initial] { *address = initial; };
        type_.statics.push_back(std::move(s));
        return *this;
    }

private:
    template <class A>
    static constexpr ArgKind argKindOf() {
        using D = std::decay_t<A>;
        // The type is decayed first, so const std::string& counts as String. The final assert
        // depends on A, so it fires just when an unsupported type is used.
        if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
        else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
        else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
        else static_assert(sizeof(A) == 0, "operation parameters are int, float or std::string");
    }
    template <class A>
    static decltype(auto) argAs(const OpArg& a) {
        // Returns a const reference into the argument, so a string is not copied here, and an
        // operation with a non-const reference parameter does not compile.
        return std::get<std::decay_t<A>>(a);
    }
    template <class R, class... A, class F, std::size_t... I>
    static OpResult invokeWith(F& f, Component* c, const std::vector<OpArg>& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            // Arguments pair by position, args[0] with the first parameter and so on. The count is
            // not checked here, so args must match op.params before invoke is called.
            f(c, argAs<A>(args[I])...);
            return {};
        } else {
            // R is compared without decaying, so a method returning const std::string& is rejected
            // at compile time.
            static_assert(std::is_same_v<R, bool> || std::is_same_v<R, int> || std::is_same_v<R, float> ||
                              std::is_same_v<R, std::string>,
                          "operation results are bool, int, float or std::string");
            return OpResult{f(c, argAs<A>(args[I])...)};
        }
    }
    template <class R, class... A, class F>
    static OpInfo methodInfo(std::string_view name, F f) {
        OpInfo op;
        op.name = std::string(name);
        op.params = {argKindOf<A>()...};
        op.returns = !std::is_void_v<R>;
        op.invoke = [f](Component* c, const std::vector<OpArg>& args) mutable -> OpResult {
            return invokeWith<R, A...>(f, c, args, std::index_sequence_for<A...>{});
        };
        return op;
    }

    Reflector& addMethod(OpInfo op, bool isStatic);
    Reflector& addField(FieldInfo f);
    Reflector& addOp(std::string_view name, ArgKind kind, std::function<void(Component&, const OpArg&)> call);
    const FieldAccess* ownAccess(std::unique_ptr<FieldAccess> access);
    TypeInfo& type_;
};

template <class T>
const TypeInfo& typeInfoOf() {
    // Built on first use and kept for the rest of the program, so pointers to it, such as those
    // the loader holds for pending components, stay valid. The initialization runs once even with
    // several threads.
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = T::TypeName;
        t.isScript = std::is_base_of_v<Script, T>;
        if constexpr (std::is_base_of_v<Script, T>) t.frameCallbacks = T::template frameCallbacksOf<T>();
        // Abstract types keep create empty, and the loader then reports that the type cannot be
        // created.
        if constexpr (!std::is_abstract_v<T>) t.create = [] { return std::unique_ptr<Component>(new T()); };
        Reflector r(t);
        // Registered before the class's own reflect runs, so a Behaviour type has this property
        // without naming it.
        if constexpr (std::is_base_of_v<Behaviour, T>) r.property("enabled", &Behaviour::enabled, &Behaviour::setEnabled);
        T::reflect(r);
        return t;
    }();
    return info;
}

}  // namespace eng
