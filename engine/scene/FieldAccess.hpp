// Type-erased reading and writing of one field's value as JSON, for the scene loader, the
// scenario runner and any explorer. The generic work is in FieldAccess.cpp; templates here
// only supply the few type-specific pieces, so script headers stay light.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/AudioClip.hpp"
#include "engine/core/Ref.hpp"
// componentOf<T>, which every handle field's access instantiates: a file that reflects one
// must see its definition, or an optimised build leaves it undefined at link time.
#include "engine/core/SceneObject.hpp"
#include "engine/input/KeyCode.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/Sprite.hpp"

namespace eng {

class LoadContext;
class SceneObject;
class Component;

// Record: a JSON object of named parts (a click binding, a script's state record).
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Color, ObjectRef, ComponentRef, Enum, KeyCode, Sprite, Clip, Material, Array, Record };

class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual FieldKind kind() const = 0;
    // What the JSON should look like, for error messages ("integer", "path of a Text").
    virtual std::string expected() const = 0;
    virtual nlohmann::json toJson(const void* value) const = 0;
    // Reads `j` into the value; problems are reported to ctx. Handles may resolve later.
    virtual void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const = 0;

    // Arrays.
    virtual std::size_t size(const void*) const { return 0; }
    virtual const FieldAccess* element() const { return nullptr; }
    virtual void* elementAt(void* value, std::size_t i) const { return nullptr; }
    // Handles: the live target, or nullptr.
    virtual Object* target(const void* value) const { return nullptr; }
    // Records whose parts can be reached one by one: the part's accessor and its storage,
    // or nullptr when there is no such part.
    virtual const FieldAccess* partAccess(std::string_view name) const { return nullptr; }
    virtual void* partAt(void* value, std::string_view name) const { return nullptr; }
};

// What a JSON value is, for error messages: "null", "a boolean", "an integer", "a string" ...
std::string describeJson(const nlohmann::json& j);

// A JSON number as a float; false for anything else, a number beyond the float range included
// (converting that would be undefined).
bool readFloat(const nlohmann::json& j, float& out);

// --- the accessors for each supported field type ---------------------------------------
const FieldAccess& boolAccess();
const FieldAccess& intAccess();
const FieldAccess& floatAccess();
const FieldAccess& stringAccess();
const FieldAccess& optionalStringAccess();  // a string, or null when there is none
const FieldAccess& vec2Access();
const FieldAccess& vec3Access();
// A rotation, as local Euler degrees [x, y, z] like a scene object's "rotation".
const FieldAccess& quatAccess();
const FieldAccess& colorAccess();
const FieldAccess& objectRefAccess();
const FieldAccess& keyCodeAccess();
const FieldAccess& spriteAccess();
const FieldAccess& clipAccess();
const FieldAccess& materialAccess();

// A handle to the first component of some type on the object at a path.
class ComponentRefAccess : public FieldAccess {
public:
    using Finder = std::function<Object*(SceneObject&)>;
    using Setter = std::function<void(void*, Object*)>;
    ComponentRefAccess(std::string typeName, Finder find, Setter set)
        : typeName_(std::move(typeName)), find_(std::move(find)), set_(std::move(set)) {}
    FieldKind kind() const override { return FieldKind::ComponentRef; }
    std::string expected() const override { return "path of an object with a " + typeName_; }
    nlohmann::json toJson(const void* value) const override;
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override;
    Object* target(const void* value) const override { return static_cast<const RefBase*>(value)->object(); }

private:
    std::string typeName_;
    Finder find_;
    Setter set_;
};

// std::vector of any supported element type.
class VectorAccess : public FieldAccess {
public:
    using Resize = std::function<void(void*, std::size_t)>;
    using Size = std::function<std::size_t(const void*)>;
    using At = std::function<void*(void*, std::size_t)>;
    VectorAccess(const FieldAccess& element, Size size, Resize resize, At at)
        : element_(element), size_(std::move(size)), resize_(std::move(resize)), at_(std::move(at)) {}
    FieldKind kind() const override { return FieldKind::Array; }
    std::string expected() const override { return "array of " + element_.expected(); }
    nlohmann::json toJson(const void* value) const override;
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override;
    std::size_t size(const void* v) const override { return size_(v); }
    const FieldAccess* element() const override { return &element_; }
    void* elementAt(void* v, std::size_t i) const override { return at_(v, i); }

private:
    const FieldAccess& element_;
    Size size_;
    Resize resize_;
    At at_;
};

// An enumeration stored as its underlying integer, named in JSON.
class EnumAccess : public FieldAccess {
public:
    using Names = std::vector<std::pair<std::string, long long>>;
    using Get = std::function<long long(const void*)>;
    using Set = std::function<void(void*, long long)>;
    EnumAccess(Names names, Get get, Set set) : names_(std::move(names)), get_(std::move(get)), set_(std::move(set)) {}
    FieldKind kind() const override { return FieldKind::Enum; }
    std::string expected() const override;
    nlohmann::json toJson(const void* value) const override;
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override;
    // The names a value may take, in declaration order (an explorer's choices).
    const Names& names() const { return names_; }

private:
    Names names_;
    Get get_;
    Set set_;
};

// A plain struct whose parts are listed by `static void reflect(eng::RecordParts<R>&)`:
//
//   struct WheelData {
//       Ref<SceneObject> wheelTransform;
//       float rotation = 0.0f;
//       static void reflect(eng::RecordParts<WheelData>& p);  // p.part("rotation", &WheelData::rotation) ...
//   };
class RecordAccess : public FieldAccess {
public:
    struct Part {
        std::string name;
        const FieldAccess* access;
        std::function<void*(void*)> address;
    };
    RecordAccess(std::string typeName, std::vector<Part> parts) : typeName_(std::move(typeName)), parts_(std::move(parts)) {}
    FieldKind kind() const override { return FieldKind::Record; }
    std::string expected() const override { return "object of " + typeName_ + " parts"; }
    nlohmann::json toJson(const void* value) const override;
    void fromJson(void* value, const nlohmann::json& j, LoadContext& ctx) const override;
    const FieldAccess* partAccess(std::string_view name) const override;
    void* partAt(void* value, std::string_view name) const override;
    // The parts in declaration order (an explorer lists them).
    const std::vector<Part>& parts() const { return parts_; }

private:
    const Part* find(std::string_view name) const;
    std::string typeName_;
    std::vector<Part> parts_;
};

template <class F>
const FieldAccess& accessFor();

template <class R>
class RecordParts {
public:
    explicit RecordParts(std::vector<RecordAccess::Part>& out) : out_(out) {}
    template <class F>
    RecordParts& part(std::string_view name, F R::*member) {
        out_.push_back({std::string(name), &accessFor<F>(), [member](void* r) -> void* { return &(static_cast<R*>(r)->*member); }});
        return *this;
    }

private:
    std::vector<RecordAccess::Part>& out_;
};

template <class R>
concept ReflectedRecord = requires(RecordParts<R>& p) {
    R::reflect(p);
    R::RecordName;
};

// The first component of type T on an object (SceneObject.hpp, included above).
template <class T>
Object* componentOf(SceneObject& o);

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class E>
struct IsRef<Ref<E>> : std::true_type {
    using Target = E;
};

// The accessor for a C++ field type; a type with no accessor fails to compile here.
template <class F>
const FieldAccess& accessFor() {
    if constexpr (std::is_same_v<F, bool>) return boolAccess();
    else if constexpr (std::is_same_v<F, int>) return intAccess();
    else if constexpr (std::is_same_v<F, float>) return floatAccess();
    else if constexpr (std::is_same_v<F, std::string>) return stringAccess();
    else if constexpr (std::is_same_v<F, std::optional<std::string>>) return optionalStringAccess();
    else if constexpr (std::is_same_v<F, glm::vec2>) return vec2Access();
    else if constexpr (std::is_same_v<F, glm::vec3>) return vec3Access();
    else if constexpr (std::is_same_v<F, glm::quat>) return quatAccess();
    else if constexpr (std::is_same_v<F, glm::vec4>) return colorAccess();
    else if constexpr (std::is_same_v<F, KeyCode>) return keyCodeAccess();
    else if constexpr (std::is_same_v<F, Sprite>) return spriteAccess();
    else if constexpr (std::is_same_v<F, AudioClip>) return clipAccess();
    else if constexpr (std::is_same_v<F, std::shared_ptr<Material>>) return materialAccess();
    else if constexpr (std::is_same_v<F, Ref<SceneObject>>) return objectRefAccess();
    else if constexpr (IsRef<F>::value) {
        using T = typename IsRef<F>::Target;
        static const ComponentRefAccess access(
            std::string(T::TypeName),
            [](SceneObject& o) -> Object* { return componentOf<T>(o); },
            [](void* v, Object* o) { *static_cast<F*>(v) = Ref<T>(static_cast<T*>(o)); });
        return access;
    } else if constexpr (IsVector<F>::value) {
        using E = typename F::value_type;
        static const VectorAccess access(
            accessFor<E>(), [](const void* v) { return static_cast<const F*>(v)->size(); },
            [](void* v, std::size_t n) { static_cast<F*>(v)->resize(n); },
            [](void* v, std::size_t i) -> void* { return &(*static_cast<F*>(v))[i]; });
        return access;
    } else if constexpr (ReflectedRecord<F>) {
        static const RecordAccess access = [] {
            std::vector<RecordAccess::Part> parts;
            RecordParts<F> p(parts);
            F::reflect(p);
            return RecordAccess(F::RecordName, std::move(parts));
        }();
        return access;
    } else {
        static_assert(sizeof(F) == 0, "no field accessor for this type");
    }
}

}  // namespace eng
