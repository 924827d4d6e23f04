/*
 * Builds the tables that read and write the properties of objects, transforms and materials as
 * JSON. Some entries pair a getter and a setter with a field accessor that does the conversion;
 * the others carry JSON functions of their own. Each table is made on first use and then stays
 * unchanged, so pointers to its entries remain valid. The two file-key readers look a key up in
 * these tables and call the entry's `set`, which reports faults to the LoadContext.
 */
#include "engine/scene/ObjectProperties.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Material.hpp"

namespace eng {
using nlohmann::json;

namespace {

// Reads `j` through a field accessor, so these properties report type faults exactly as
// component fields do. False (with the fault in ctx) if it was not of the accessor's form.
template <class T>
bool readAs(const FieldAccess& access, const json& j, T& out, LoadContext& ctx) {
    // A fault is recognised by the error list having grown. The accessor writes to a copy, and
    // `out` changes only when no new error was listed.
    const std::size_t before = ctx.errors().size();
    T value = out;
    access.fromJson(&value, j, ctx);
    if (ctx.errors().size() != before) return false;
    out = std::move(value);
    return true;
}

// `get` and `apply` deal in plain T, and the accessor converts to and from JSON. The accessor is
// held by address, so it must outlive the table.
template <class Owner, class T, class Get, class Apply>
PropertyInfo<Owner> typed(std::string name, const FieldAccess& access, Get get, Apply apply) {
    PropertyInfo<Owner> p;
    p.name = std::move(name);
    p.access = &access;
    p.get = [&access, get](const Owner& o) {
        const T v = get(o);
        return access.toJson(&v);
    };
    p.set = [&access, apply](Owner& o, const json& j, LoadContext& ctx) {
        // Reading starts from a fresh T, not from the owner's present value, and `apply` runs only
        // if readAs returns true.
        T v{};
        if (readAs(access, j, v, ctx)) apply(o, std::move(v));
    };
    return p;
}

// Leaves `set` empty, which is what PropertyInfo::readOnly() tests. The object's name and parent
// and the material's keywords start from here and become writable by adding their own `set`.
template <class Owner, class Get>
PropertyInfo<Owner> readOnly(std::string name, PropertyShape shape, Get get) {
    PropertyInfo<Owner> p;
    p.name = std::move(name);
    p.shape = shape;
    p.get = get;
    return p;
}

// Lambdas without captures convert to these function pointers, but only if the call names Owner,
// which cannot be deduced from a lambda.
template <class Owner>
PropertyInfo<Owner> vec3(std::string name, glm::vec3 (*get)(const Owner&), void (*apply)(Owner&, glm::vec3)) {
    return typed<Owner, glm::vec3>(std::move(name), vec3Access(), get, apply);
}

}  // namespace

const PropertyTable<SceneObject>& sceneObjectProperties() {
    using O = SceneObject;
    static const PropertyTable<O> table{{
        typed<O, bool>("active", boolAccess(), [](const O& o) { return o.activeSelf(); },
                       [](O& o, bool v) { o.setActive(v); }),
        readOnly<O>("shown", PropertyShape::Value, [](const O& o) { return json(o.activeInHierarchy()); }),
        readOnly<O>("exists", PropertyShape::Value, [](const O&) { return json(true); }),
        [] {
            auto p = readOnly<O>("name", PropertyShape::Value, [](const O& o) { return json(o.name()); });
            p.access = &stringAccess();
            p.set = [](O& o, const json& j, LoadContext& ctx) {
                std::string v;
                if (!readAs(stringAccess(), j, v, ctx)) return;
                // Paths put '/' between names, so neither an empty name nor one with a '/' in it
                // could stand as a single step of a path.
                if (v.empty() || v.find('/') != std::string::npos) ctx.error("an object name is not empty and has no '/'");
                else o.setName(std::move(v));
            };
            return p;
        }(),
        typed<O, std::string>("tag", stringAccess(), [](const O& o) { return o.tag(); },
                              [](O& o, std::string v) { o.setTag(std::move(v)); }),
        [] {
            auto p = readOnly<O>("parent", PropertyShape::Object, [](const O& o) {
                const SceneObject* parent = o.transform().parent();
                return parent ? json(parent->path()) : json(nullptr);
            });
            // A path (from the object itself) or null; the object keeps its place in the world.
            p.set = [](O& o, const json& j, LoadContext& ctx) {
                if (j.is_null()) return o.transform().setParent(nullptr, true);
                if (!j.is_string()) return ctx.error("a parent is an object path or null, not " + j.dump());
                // The path is resolved from ctx.owner, so the caller must have set that to this
                // object. A path that fails has been reported by the time null comes back.
                SceneObject* np = ctx.resolvePath(j.get<std::string>());
                if (!np) return;
                // An object below itself would turn the parent chain into a loop: with /A and
                // /A/B, making B the parent of A is refused.
                if (np == &o || np->transform().isChildOf(o))
                    return ctx.error(std::string("'") + np->path() + "' is '" + o.path() + "' or below it");
                o.transform().setParent(np, true);
            };
            return p;
        }(),
        readOnly<O>("childCount", PropertyShape::Value, [](const O& o) { return json(o.transform().childCount()); }),
        readOnly<O>("children", PropertyShape::Children,
                    [](const O& o) {
                        json paths = json::array();
                        for (SceneObject* c : o.transform().children()) paths.push_back(c->path());
                        return paths;
                    }),
    }};
    return table;
}

const PropertyTable<Transform>& transformProperties() {
    using T = Transform;
    static const PropertyTable<T> table{{
        vec3<T>("position", [](const T& t) { return t.position(); }, [](T& t, glm::vec3 v) { t.setPosition(v); }),
        vec3<T>("localPosition", [](const T& t) { return t.localPosition(); },
                [](T& t, glm::vec3 v) { t.setLocalPosition(v); }),
        vec3<T>("euler", [](const T& t) { return t.localEulerAngles(); },
                [](T& t, glm::vec3 v) { t.setLocalEulerAngles(v); }),
        vec3<T>("scale", [](const T& t) { return t.localScale(); }, [](T& t, glm::vec3 v) { t.setLocalScale(v); }),
    }};
    return table;
}

const PropertyTable<Material>& materialProperties() {
    using M = Material;
    static const PropertyTable<M> table{{
        [] {
            auto p = readOnly<M>("keywords", PropertyShape::Value, [](const M& m) { return json(m.keywords); });
            // A set of words: the whole list is replaced, each word once.
            p.set = [](M& m, const json& j, LoadContext& ctx) {
                // The whole array is checked before the old list is cleared, so one wrong element
                // leaves the keywords as they were. ["A", "B", "A"] gives A and B, and an empty
                // array removes all keywords.
                const bool words = j.is_array() && std::all_of(j.begin(), j.end(), [](const json& k) { return k.is_string(); });
                if (!words) return ctx.error("expected an array of strings, got " + describeJson(j));
                m.keywords.clear();
                for (const json& k : j) m.enableKeyword(k.get<std::string>());
            };
            return p;
        }(),
        typed<M, glm::vec4>("color", colorAccess(), [](const M& m) { return m.color; },
                            [](M& m, glm::vec4 v) { m.color = v; }),
        typed<M, glm::vec4>("emission", colorAccess(), [](const M& m) { return m.emission; },
                            [](M& m, glm::vec4 v) { m.emission = v; }),
        readOnly<M>("name", PropertyShape::Value, [](const M& m) { return json(m.name); }),
    }};
    return table;
}

// The file's "position" goes to localPosition, not to the property called "position", which is the
// world one. A key added here is also accepted on prefab instances and in their overrides, since
// PrefabExpander works from this list.
const std::vector<FileKey>& objectFileKeys() {
    static const std::vector<FileKey> keys{
        {"tag", "tag", false},
        {"active", "active", false},
        {"position", "localPosition", true},
        {"rotation", "euler", true},
        {"scale", "scale", true},
    };
    return keys;
}

// True means that the key is known, not that its value was accepted: a fault in the value is left
// in ctx.
bool readObjectFileKey(SceneObject& o, std::string_view key, const json& v, LoadContext& ctx) {
    // Each key's property, found once: a scene load reads these keys for every object.
    struct Target {
        std::string_view key;
        const PropertyInfo<Transform>* onTransform;
        const PropertyInfo<SceneObject>* onObject;
    };
    static const std::vector<Target> targets = [] {
        std::vector<Target> t;
        // Each entry gets one of the two pointers. A property named in objectFileKeys must exist
        // in its table and be writable, because the pointer and its `set` are used below without a
        // check.
        for (const FileKey& k : objectFileKeys())
            t.push_back({k.key, k.onTransform ? transformProperties().find(k.property) : nullptr,
                         k.onTransform ? nullptr : sceneObjectProperties().find(k.property)});
        return t;
    }();
    const auto k = std::find_if(targets.begin(), targets.end(), [&](const Target& t) { return t.key == key; });
    if (k == targets.end()) return false;
    if (k->onTransform) k->onTransform->set(o.transform(), v, ctx);
    else k->onObject->set(o, v, ctx);
    return true;
}

bool readMaterialFileKey(Material& m, std::string_view key, const json& v, LoadContext& ctx) {
    const PropertyInfo<Material>* p = materialProperties().find(key);
    // A read-only property counts as unknown, so "name" gives false and is left to the caller.
    if (!p || p->readOnly()) return false;
    p->set(m, v, ctx);
    return true;
}

}  // namespace eng
