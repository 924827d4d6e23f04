/*
 * Converts one field's value to JSON and back through a void pointer, using an accessor object
 * chosen by the field's C++ type. Reading checks the JSON's form before storing, and a mismatch is
 * reported through the LoadContext. Handles to objects and components are queued with
 * resolvePathLater and filled in by a callback, so their storage must stay in place until that has
 * run. Arrays and records hand each part to its own accessor and extend ctx.label on the way down,
 * so that a message can name the exact spot, then put the label back.
 */
#include "engine/scene/FieldAccess.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/LoadContext.hpp"

namespace eng {
using nlohmann::json;

std::string describeJson(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float:
            // Without this case 1e39 would give "expected number, got a number". Integers need no
            // such test: the largest 64-bit one, about 1.8e19, is far below the float limit of
            // about 3.4e38.
            return std::abs(j.get<double>()) > static_cast<double>(std::numeric_limits<float>::max())
                       ? "a number beyond the float range"
                       : "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return "a value";
    }
}

// Integers are taken too, so 1 reads as 1.0f. On false, `out` is left as it was.
bool readFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    // The test is written as a negated <= so that NaN, for which every comparison is false, is
    // refused along with values out of range.
    if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
    out = static_cast<float>(d);
    return true;
}

namespace {

// Returns void so that a fromJson can report and leave in one statement, `return wrongType(...)`.
void wrongType(LoadContext& ctx, const FieldAccess& a, const json& j) {
    ctx.error("expected " + a.expected() + ", got " + describeJson(j));
}

// Accessor for values that are read at once and need nothing from the context but error reporting.
// The type-specific work sits in two plain function pointers, which lambdas without captures
// convert to.
template <class T>
class Scalar : public FieldAccess {
public:
    using Read = bool (*)(const json&, T&);
    using Write = json (*)(const T&);
    Scalar(FieldKind k, const char* expected, Read read, Write write)
        : kind_(k), expected_(expected), read_(read), write_(write) {}
    FieldKind kind() const override { return kind_; }
    std::string expected() const override { return expected_; }
    json toJson(const void* v) const override { return write_(*static_cast<const T*>(v)); }
    void fromJson(void* v, const json& j, LoadContext& ctx) const override {
        // Reads into a temporary, so a reader that fails halfway leaves the field with its old
        // value. For [1, 2, "x"] two floats are already written when the third is refused, and
        // they are dropped here.
        T value{};
        if (read_(j, value)) *static_cast<T*>(v) = std::move(value);
        else wrongType(ctx, *this, j);
    }

private:
    FieldKind kind_;
    // Not copied, so it must point at text that lives as long as the accessor, such as a string
    // literal.
    const char* expected_;
    Read read_;
    Write write_;
};

// A JSON number beyond the float range would be undefined behaviour to convert.
bool readFloats(const json& j, float* out, std::size_t n) {
    // The length must match exactly: [1, 2] for a vec3 is refused, not padded with a zero.
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        // May leave the first elements of `out` written on failure, so callers pass storage they
        // can throw away.
        if (!readFloat(j[i], out[i])) return false;
    }
    return true;
}

// Serves both sprites and clips. asset_ decides which of the two types the void pointer is cast
// to, so an accessor must only be given fields of its own type.
class Asset : public FieldAccess {
public:
    Asset(FieldKind k, AssetKind a) : kind_(k), asset_(a) {}
    FieldKind kind() const override { return kind_; }
    std::string expected() const override { return asset_ == AssetKind::Sprite ? "sprite name" : "sound clip name"; }
    json toJson(const void* v) const override {
        // Only the name is saved. The placeholder flag is worked out again from the catalogue on
        // each read.
        const std::string& n = asset_ == AssetKind::Sprite ? static_cast<const Sprite*>(v)->name
                                                          : static_cast<const AudioClip*>(v)->name;
        return n.empty() ? json(nullptr) : json(n);
    }
    void fromJson(void* v, const json& j, LoadContext& ctx) const override {
        std::string name;
        if (j.is_string()) name = j.get<std::string>();
        else if (!j.is_null()) return wrongType(ctx, *this, j);
        // With no catalogue at hand a named asset counts as a placeholder too, but silently, as
        // there is nothing to check it against. A null in the JSON leaves the name empty, and that
        // is no placeholder.
        const bool placeholder = !name.empty() && (!ctx.assets || !ctx.assets->has(asset_, name));
        if (placeholder && ctx.assets)
            ctx.warning("no " + expected().substr(0, expected().find(' ')) + " '" + name + "' in the content; using a placeholder");
        if (asset_ == AssetKind::Sprite) *static_cast<Sprite*>(v) = Sprite{name, placeholder};
        else *static_cast<AudioClip*>(v) = AudioClip{name, placeholder};
    }

private:
    FieldKind kind_;
    AssetKind asset_;
};

class MaterialField : public FieldAccess {
public:
    FieldKind kind() const override { return FieldKind::Material; }
    std::string expected() const override { return "material name"; }
    json toJson(const void* v) const override {
        const auto& m = *static_cast<const std::shared_ptr<Material>*>(v);
        return m ? json(m->name) : json(nullptr);
    }
    void fromJson(void* v, const json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<std::shared_ptr<Material>*>(v);
        if (j.is_null()) {
            out.reset();
            return;
        }
        if (!j.is_string()) return wrongType(ctx, *this, j);
        const std::string name = j.get<std::string>();
        if (ctx.materials) {
            auto it = ctx.materials->find(name);
            if (it != ctx.materials->end()) {
                // Copies the shared pointer, not the material, so fields that name the same
                // material share one object and a change to it shows in each.
                out = it->second;
                return;
            }
        }
        // Reached both when the name is not found and when the context has no materials. The field
        // keeps its earlier value.
        ctx.error("no material '" + name + "' in the scene's materials");
    }
};

class ObjectRefField : public FieldAccess {
public:
    FieldKind kind() const override { return FieldKind::ObjectRef; }
    std::string expected() const override { return "object path or null"; }
    json toJson(const void* v) const override {
        const auto* o = static_cast<const Ref<SceneObject>*>(v)->get();
        return o ? json(o->path()) : json(nullptr);
    }
    void fromJson(void* v, const json& j, LoadContext& ctx) const override {
        auto& out = *static_cast<Ref<SceneObject>*>(v);
        if (j.is_null()) {
            out = nullptr;
            out.setOrigin(ctx.labelOrigin());
            return;
        }
        if (!j.is_string()) return wrongType(ctx, *this, j);
        // The callback holds a reference to the field itself, not a copy. Moving or freeing the
        // owner, or growing a vector around it, before the paths are resolved would leave that
        // reference dangling.
        ctx.resolvePathLater(j.get<std::string>(), [&out](LoadContext& ctx, std::string_view path) {
            out = ctx.resolvePath(path);
            out.setOrigin(ctx.labelOrigin());
        });
    }
    // The pointer goes from void straight to RefBase, which works only while RefBase lies at the
    // very start of a Ref.
    Object* target(const void* v) const override { return static_cast<const RefBase*>(v)->object(); }
};

}  // namespace

// Each accessor is a function-local static, built on first use and at the same address ever after,
// so record parts can keep a pointer to it. A comma in a reader or writer must stand inside
// parentheses, or the preprocessor takes it as the start of another macro argument.
#define ENG_SCALAR(fn, T, kind, expected, read, write)        \
    const FieldAccess& fn() {                                \
        static const Scalar<T> a(kind, expected, read, write); \
        return a;                                            \
    }

// The readers end in `, true` so that the result says whether the type fitted, not what was read.
// Without it the JSON value false would be reported as a type error.
ENG_SCALAR(boolAccess, bool, FieldKind::Bool, "boolean",
           [](const json& j, bool& v) { return j.is_boolean() && ((v = j.get<bool>()), true); },
           [](const bool& v) { return json(v); })
ENG_SCALAR(intAccess, int, FieldKind::Int, "integer",
           [](const json& j, int& v) {
               // Goes by how the number is written: 3 is an integer, while 3.0 is parsed as a
               // float and refused.
               if (!j.is_number_integer()) return false;
               const auto x = j.get<long long>();
               if (x < INT32_MIN || x > INT32_MAX) return false;
               v = static_cast<int>(x);
               return true;
           },
           [](const int& v) { return json(v); })
ENG_SCALAR(floatAccess, float, FieldKind::Float, "number",
           [](const json& j, float& v) { return readFloat(j, v); },
           [](const float& v) { return json(v); })
ENG_SCALAR(stringAccess, std::string, FieldKind::String, "string",
           [](const json& j, std::string& v) { return j.is_string() && ((v = j.get<std::string>()), true); },
           [](const std::string& v) { return json(v); })
ENG_SCALAR(optionalStringAccess, std::optional<std::string>, FieldKind::String, "string or null",
           [](const json& j, std::optional<std::string>& v) {
               // null is a proper value here and clears the optional, which keeps "no string"
               // apart from an empty one.
               if (j.is_null()) return (v.reset(), true);
               return j.is_string() && ((v = j.get<std::string>()), true);
           },
           [](const std::optional<std::string>& v) { return v ? json(*v) : json(nullptr); })
ENG_SCALAR(vec2Access, glm::vec2, FieldKind::Vec2, "[x, y]",
           [](const json& j, glm::vec2& v) { return readFloats(j, &v.x, 2); },
           [](const glm::vec2& v) { return json::array({v.x, v.y}); })
ENG_SCALAR(vec3Access, glm::vec3, FieldKind::Vec3, "[x, y, z]",
           [](const json& j, glm::vec3& v) { return readFloats(j, &v.x, 3); },
           [](const glm::vec3& v) { return json::array({v.x, v.y, v.z}); })
ENG_SCALAR(quatAccess, glm::quat, FieldKind::Vec3, "[x, y, z] (Euler degrees)",
           [](const json& j, glm::quat& v) {
               glm::vec3 e{0.0f};
               return readFloats(j, &e.x, 3) && ((v = math::fromEuler(e)), true);
           },
           [](const glm::quat& v) {
               // Several angle triples describe the same rotation, so the numbers written may
               // differ from those once read.
               const glm::vec3 e = math::toEuler(v);
               return json::array({e.x, e.y, e.z});
           })
ENG_SCALAR(colorAccess, glm::vec4, FieldKind::Color, "[r, g, b, a]",
           [](const json& j, glm::vec4& v) { return readFloats(j, &v.x, 4); },
           [](const glm::vec4& v) { return json::array({v.x, v.y, v.z, v.w}); })
ENG_SCALAR(keyCodeAccess, KeyCode, FieldKind::KeyCode, "key name",
           [](const json& j, KeyCode& v) {
               if (!j.is_string()) return false;
               // An unknown key name fails like a wrong type, so the message reads "expected key
               // name, got a string".
               auto k = keyCodeFromName(j.get<std::string>());
               return k && ((v = *k), true);
           },
           [](const KeyCode& v) { return json(keyCodeName(v)); })
#undef ENG_SCALAR

const FieldAccess& objectRefAccess() {
    static const ObjectRefField a;
    return a;
}
const FieldAccess& spriteAccess() {
    static const Asset a(FieldKind::Sprite, AssetKind::Sprite);
    return a;
}
const FieldAccess& clipAccess() {
    static const Asset a(FieldKind::Clip, AssetKind::Clip);
    return a;
}
const FieldAccess& materialAccess() {
    static const MaterialField a;
    return a;
}

// --- component handles ------------------------------------------------------------------
json ComponentRefAccess::toJson(const void* value) const {
    Object* o = target(value);
    // Writes the path of the owning object, not which component it was. Reading the path back
    // takes whatever find_ returns on that object.
    return o ? json(static_cast<Component*>(o)->object().path()) : json(nullptr);
}

void ComponentRefAccess::fromJson(void* value, const json& j, LoadContext& ctx) const {
    if (j.is_null()) {
        set_(value, nullptr);
        static_cast<RefBase*>(value)->setOrigin(ctx.labelOrigin());
        return;
    }
    if (!j.is_string()) return wrongType(ctx, *this, j);
    // Keeps `this` and the raw field address, so both the accessor and the field must outlive the
    // wait.
    ctx.resolvePathLater(j.get<std::string>(), [this, value](LoadContext& ctx, std::string_view path) {
        SceneObject* o = ctx.resolvePath(path);
        Object* c = nullptr;
        if (o) {
            c = find_(*o);
            if (!c) ctx.error("no " + typeName_ + " on '" + o->path() + "'");
        }
        // Runs on failure as well: with no object or no matching component the handle is set to
        // null instead of keeping an old target.
        set_(value, c);
        static_cast<RefBase*>(value)->setOrigin(ctx.labelOrigin());
    });
}

// --- arrays -----------------------------------------------------------------------------
json VectorAccess::toJson(const void* value) const {
    json out = json::array();
    // at_ takes a mutable pointer because reading needs one. Here the elements are only looked at.
    void* v = const_cast<void*>(value);
    for (std::size_t i = 0; i < size_(value); ++i) out.push_back(element_.toJson(at_(v, i)));
    return out;
}

void VectorAccess::fromJson(void* value, const json& j, LoadContext& ctx) const {
    if (!j.is_array()) return wrongType(ctx, *this, j);
    // Sized once, before any element is read, because handle elements queue callbacks that hold
    // their addresses and a later reallocation would break them. Elements that were there before
    // keep their values if their JSON is refused.
    resize_(value, j.size());
    const std::string label = ctx.label;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Built from the saved label each time, so indexes do not pile up. Under "wheels", a
        // record's part "rotation" in element 1 is labelled "wheels[1].rotation".
        ctx.label = label + "[" + std::to_string(i) + "]";
        element_.fromJson(at_(value, i), j[i], ctx);
    }
    ctx.label = label;
}

// --- records ----------------------------------------------------------------------------
const RecordAccess::Part* RecordAccess::find(std::string_view name) const {
    for (const Part& p : parts_)
        if (p.name == name) return &p;
    return nullptr;
}

json RecordAccess::toJson(const void* value) const {
    json out = json::object();
    void* v = const_cast<void*>(value);
    // A json object sorts its keys, so the parts come out by name and not in the order of parts_.
    for (const Part& p : parts_) out[p.name] = p.access->toJson(p.address(v));
    return out;
}

void RecordAccess::fromJson(void* value, const json& j, LoadContext& ctx) const {
    if (!j.is_object()) return wrongType(ctx, *this, j);
    const std::string label = ctx.label;
    // Walks the JSON's keys, not the parts, so a part that is not mentioned keeps its present
    // value and a misspelt one is noticed.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Part* p = find(it.key());
        // Back to the record's own label first, or an unknown key would be reported under the part
        // read before it.
        ctx.label = label;
        if (!p) {
            ctx.error(typeName_ + " has no part '" + it.key() + "'");
            continue;
        }
        ctx.label = label + "." + p->name;
        p->access->fromJson(p->address(value), it.value(), ctx);
    }
    ctx.label = label;
}

const FieldAccess* RecordAccess::partAccess(std::string_view name) const {
    const Part* p = find(name);
    return p ? p->access : nullptr;
}

// Points into the record passed in, so it is valid only as long as that record. partAccess with
// the same name gives the accessor that fits this storage.
void* RecordAccess::partAt(void* value, std::string_view name) const {
    const Part* p = find(name);
    return p ? p->address(value) : nullptr;
}

// --- enumerations -----------------------------------------------------------------------
std::string EnumAccess::expected() const {
    std::string s = "one of";
    // Names "Red" and "Blue" give: one of "Red", "Blue".
    for (std::size_t i = 0; i < names_.size(); ++i) s += (i ? ", \"" : " \"") + names_[i].first + "\"";
    return s;
}

json EnumAccess::toJson(const void* value) const {
    const long long v = get_(value);
    // The first match wins, so of two names with the same value the earlier is written. A value
    // without a name falls through to its plain number.
    for (const auto& [n, x] : names_)
        if (x == v) return json(n);
    return json(v);
}

void EnumAccess::fromJson(void* value, const json& j, LoadContext& ctx) const {
    if (!j.is_string()) return wrongType(ctx, *this, j);
    const std::string& given = j.get_ref<const std::string&>();
    for (const auto& [n, x] : names_)
        if (n == given) {
            set_(value, x);
            return;
        }
    // The name that was given, so a typo is seen at once; a long one is cut short.
    constexpr std::size_t kShown = 40;
    // (A cut may split a character, so the text is dumped with invalid bytes replaced.)
    const auto dumped = [](const std::string& t) { return json(t).dump(-1, ' ', false, json::error_handler_t::replace); };
    // The limit counts bytes, not characters. A name of 41 bytes shows its first 40 in quotes,
    // with the dots after the closing quote.
    const std::string shown = given.size() > kShown ? dumped(given.substr(0, kShown)) + "..." : dumped(given);
    ctx.error("expected " + expected() + ", got " + shown);
}

}  // namespace eng
