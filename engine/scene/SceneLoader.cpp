/*
 * Builds a Scene from a JSON document and either returns it with its created objects and warnings,
 * or throws a SceneLoadError listing the problems found. A file and an inline document both end in
 * build(), where a Builder walks the objects depth-first and passes prefab instances to
 * PrefabExpander, which calls back through PrefabBuildSite. They share one LoadContext, whose
 * owner, path and label say what a message is about, so these are set before a step can report.
 * The order matters: materials, then objects, then deferred work, and last the required fields,
 * once prefab overrides have had their chance to supply them.
 */
#include "engine/scene/SceneLoader.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/JsonDocument.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/PrefabExpander.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/scene/TypeRegistry.hpp"

namespace eng {
using nlohmann::json;

namespace {
std::string joinErrors(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}

void readMaterials(const json& j, Scene& scene, LoadContext& ctx);

// One load's working state. It holds references to locals of build(), so it must not outlive that
// call.
struct Builder : PrefabBuildSite {
    Builder(const TypeRegistry& types, LoadContext& ctx, Scene& scene,
            const std::set<std::string, std::less<>>& keptPersistent, std::filesystem::path root)
        : types(types), ctx(ctx), scene(scene), keptPersistent(keptPersistent), prefabs(std::move(root)) {}
    const TypeRegistry& types;
    LoadContext& ctx;
    Scene& scene;
    const std::set<std::string, std::less<>>& keptPersistent;
    PrefabExpander prefabs;
    struct Pending {
        Component* component;
        const TypeInfo* type;
        std::set<std::string, std::less<>> given;
        // The file that was current when the component was read, which for prefab content need not
        // be the scene's. Messages issued at the end of the load need it back.
        LoadContext::FileId file;
        std::string objectPath;
    };
    std::vector<Pending> pending;
    std::vector<SceneObject*> created;

    SceneObject* buildObject(const json& j, SceneObject* parent, const std::string& parentPath, bool topLevel,
                             const std::string* pathOf) override {
        return object(j, parent, parentPath, topLevel, pathOf);
    }
    void buildComponent(const json& j, SceneObject& o, const std::string& path) override { component(j, o, path); }
    void setField(Component& c, const FieldInfo& f, const json& value) override {
        auto p = std::find_if(pending.begin(), pending.end(), [&](const Pending& q) { return q.component == &c; });
        // Components whose type has no required fields are not in pending, so finding nothing is
        // normal. For the others, a required field supplied by an override no longer counts as
        // left out.
        if (p != pending.end()) p->given.insert(f.name);
        f.set(c, value, ctx);
        if (f.required && value.is_null()) ctx.lapse("required reference is null");
    }
    void joinMaterials(const json& materials) override { readMaterials(materials, scene, ctx); }

    SceneObject* object(const json& j, SceneObject* parent, const std::string& parentPath, bool topLevel,
                        const std::string* pathOf = nullptr) {
        // The expander builds the prefab's content by calling back into this Builder, so object()
        // can be re-entered from here.
        if (PrefabExpander::isInstance(j)) return prefabs.instance(j, parent, parentPath, topLevel, *this, ctx);
        ctx.owner = nullptr;
        ctx.label.clear();
        if (!j.is_object()) {
            ctx.objectPath = parentPath.empty() ? "/" : parentPath;
            ctx.error("an object must be a JSON object");
            return nullptr;
        }
        // One pass finds the keys that shape the load; the rest are read below, in order.
        const json *named = nullptr, *flag = nullptr, *components = nullptr, *children = nullptr;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string_view key = it.key();
            if (key == "name") named = &*it;
            else if (key == "persistent") flag = &*it;
            else if (key == "components") components = &*it;
            else if (key == "children") children = &*it;
        }
        if (!named || !named->is_string()) {
            // There is no usable name yet, so the path ends in a placeholder: under /World it
            // reads /World/?.
            ctx.objectPath = parentPath + "/?";
            ctx.error("every object needs a \"name\" string");
            return nullptr;
        }
        const std::string& name = named->get_ref<const std::string&>();
        if (pathOf) ctx.objectPath = *pathOf;
        else ctx.objectPath.assign(parentPath).append("/").append(name);  // keeps the path's buffer
        // Copied because reading components and children overwrites ctx.objectPath.
        const std::string path = ctx.objectPath;
        // A slash separates path parts, so a name like a/b would look like two objects. The object
        // is still built, which lets later problems be reported in the same run.
        if (name.empty() || name.find('/') != std::string::npos) ctx.error("a name may not be empty or contain '/'");
        // A flag that is not a boolean counts as not persistent here; its type error is reported
        // in the loop below.
        const bool persistent = flag && flag->is_boolean() && flag->get<bool>();
        if (persistent && !topLevel) ctx.error("only top-level objects can be persistent");
        // Returns before createObject, so the object's components and children are skipped as
        // well.
        if (persistent && topLevel && keptPersistent.count(name)) return nullptr;  // the first one wins

        SceneObject& o = scene.createObject(name, parent);
        // Added before the children are built, which gives the parent-first order that build()
        // hands on.
        created.push_back(&o);
        if (persistent && topLevel) scene.markPersistent(o);
        ctx.owner = &o;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const json& v = it.value();
            if (&v == named || &v == components || &v == children) continue;
            const std::string& key = it.key();
            ctx.label = key;
            if (&v == flag) {
                if (!v.is_boolean()) ctx.error("expected boolean");
            } else if (!readObjectFileKey(o, key, v, ctx)) {
                ctx.error("unknown object key \"" + key + "\"");
            }
        }
        ctx.label.clear();
        if (components) {
            if (!components->is_array()) ctx.error("\"components\" must be an array");
            else
                for (const json& c : *components) component(c, o, path);
        }
        if (children) {
            // Building the components moved the context, so it is pointed back at this object.
            ctx.owner = &o;
            ctx.objectPath = path;
            ctx.label.clear();
            if (!children->is_array()) ctx.error("\"children\" must be an array");
            else {
                ++ctx.nesting;
                for (const json& c : *children) object(c, &o, path, false);
                --ctx.nesting;
            }
        }
        return &o;
    }

    void component(const json& j, SceneObject& o, const std::string& path) {
        ctx.owner = &o;
        ctx.objectPath = path;
        ctx.label.clear();
        const auto named = j.is_object() ? j.find("type") : j.end();
        if (!j.is_object() || named == j.end() || !named->is_string()) {
            ctx.error("a component must be an object with a \"type\" string");
            return;
        }
        const std::string& typeName = named->get_ref<const std::string&>();
        const TypeInfo* type = types.find(typeName);
        if (!type) {
            ctx.error("unknown component type '" + typeName + "'");
            return;
        }
        if (!type->create) {
            ctx.error("component type '" + typeName + "' cannot be created");
            return;
        }
        auto c = type->create();
        // The reference stays valid after the move, since moving a unique_ptr does not move the
        // component. Attaching comes before the fields are read, so the component already belongs
        // to its object by then.
        Component& comp = *c;
        o.attach(std::move(c), *type, false);
        // Only a type with required fields needs its given fields checked once all are read.
        const bool checks = std::any_of(type->fields.begin(), type->fields.end(), [](const FieldInfo& f) { return f.required; });
        Pending p{&comp, type, {}, ctx.fileId(), checks ? path : std::string()};
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "type") continue;
            // Set anew for each field, so a message names the right one whatever reading the
            // previous field left in the context.
            ctx.owner = &o;
            ctx.objectPath = path;
            ctx.label.assign(typeName).append(".").append(it.key());  // keeps the label's buffer
            const FieldInfo* f = type->field(it.key());
            if (!f) {
                ctx.label.clear();
                ctx.error(typeName + " has no field '" + it.key() + "'");
                continue;
            }
            if (f->readOnly()) {
                ctx.error("'" + it.key() + "' is read-only");
                continue;
            }
            // Counted as given before the value is read, so a wrong value is not reported a second
            // time as left out.
            if (f->required) p.given.insert(it.key());
            f->set(comp, it.value(), ctx);
            // With an expected size of 20 and 18 entries this reports "expected 20 entries, got
            // 18". A value that is not an array is skipped here.
            if (f->expectedSize >= 0 && f->access->kind() == FieldKind::Array && it.value().is_array() &&
                static_cast<int>(it.value().size()) != f->expectedSize)
                ctx.lapse("expected " + std::to_string(f->expectedSize) + " entries, got " +
                          std::to_string(it.value().size()));
            if (f->required && it.value().is_null()) ctx.lapse("required reference is null");
        }
        ctx.label.clear();
        // Waits until the objects are read, since a check may depend on several fields. Capturing
        // this and comp by reference works because build() runs the deferred work while the
        // Builder and the scene are still alive.
        if (type->loadCheck) ctx.resolveLater([type, &comp, this] { type->loadCheck(comp, ctx); });
        if (checks) pending.push_back(std::move(p));
    }

    // Must run after objects and overrides have been read, since setField can still fill a gap.
    // The entry's owner, file and path are put back before reporting, because the context has
    // moved on since.
    void checkRequired() {
        for (const Pending& p : pending)
            for (const FieldInfo& f : p.type->fields) {
                if (!f.required || p.given.count(f.name)) continue;
                ctx.owner = &p.component->object();
                ctx.setFileId(p.file);
                ctx.objectPath = p.objectPath;
                ctx.label = p.type->name + "." + f.name;
                ctx.lapse("required, but left out");
            }
        ctx.label.clear();
    }
};

bool sameMaterial(const Material& a, const Material& b) {
    // Names are not compared, as both materials come from the same key. A new Material property
    // must be added here, or two differing definitions would pass as equal.
    return a.color == b.color && a.emission == b.emission && a.keywords == b.keywords;
}

// Adds a `materials` table to the scene's; prefabs join theirs the same way, and a name
// defined twice must mean the same material.
void readMaterials(const json& j, Scene& scene, LoadContext& ctx) {
    const std::string at = ctx.objectPath;
    ctx.objectPath = at.empty() ? "materials" : at + ": materials";
    if (!j.is_object()) {
        ctx.error("\"materials\" must be an object of name to material");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.label = it.key();
        auto m = std::make_shared<Material>();
        m->name = it.key();
        const json& v = it.value();
        if (!v.is_object()) {
            ctx.error("a material must be an object");
            continue;
        }
        for (auto f = v.begin(); f != v.end(); ++f) {
            ctx.label = it.key() + "." + f.key();
            if (!readMaterialFileKey(*m, f.key(), f.value(), ctx)) ctx.error("unknown material key \"" + f.key() + "\"");
        }
        ctx.label = it.key();
        // The new material is read in full even for a known name, so that the two can be compared.
        // try_emplace keeps the existing entry, so the first definition stays and an identical
        // repeat is accepted.
        auto [known, fresh] = scene.materials().try_emplace(it.key(), m);
        if (!fresh && !sameMaterial(*known->second, *m)) ctx.error("defined twice with different values");
    }
    ctx.objectPath = at;
    ctx.label.clear();
}

}  // namespace

SceneLoadError::SceneLoadError(std::vector<std::string> errors)
    : std::runtime_error(joinErrors(errors)), errors_(std::move(errors)) {}

SceneLoader::Result SceneLoader::load(const SceneSource& source, SceneHost& host, int index,
                                      const std::set<std::string, std::less<>>& keptPersistent) const {
    if (source.inlineScene) return loadJson(*source.inlineScene, source.label, host, index, keptPersistent);
    json doc;
    try {
        doc = readJsonFile(source.path);
    } catch (const JsonReadError& e) {
        // Turned into a SceneLoadError so that callers handle an unreadable file and an invalid
        // scene the same way.
        throw SceneLoadError({source.label + ": " + e.what()});
    }
    // doc is a local of this call, so build() may empty it as it goes; loadJson passes false
    // because its document belongs to the caller.
    return build(doc, true, source.label, host, index, keptPersistent);
}

SceneLoader::Result SceneLoader::loadJson(const json& doc, const std::string& label, SceneHost& host, int index,
                                          const std::set<std::string, std::less<>>& keptPersistent) const {
    return build(doc, false, label, host, index, keptPersistent);
}

SceneLoader::Result SceneLoader::build(const json& doc, bool consumable, const std::string& label, SceneHost& host,
                                       int index, const std::set<std::string, std::less<>>& keptPersistent) const {
    if (!doc.is_object()) throw SceneLoadError({label + ": a scene must be a JSON object"});
    std::string name = "Scene" + std::to_string(index);
    auto scene = std::make_unique<Scene>(host, name, index);
    LoadContext ctx(label, *scene, strict_);
    ctx.assets = &assets_;
    ctx.materials = &scene->materials();
    // Turned on before anything is read, so work that needs the whole scene waits for
    // runDeferred() below.
    ctx.setDeferring(true);
    Builder b(types_, ctx, *scene, keptPersistent, prefabRoot_);

    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        if (key == "format") {
            // The key may be absent, but when given it must be an integer, so 1.0 is refused as
            // well as 2.
            if (!it->is_number_integer() || it->get<long long>() != 1) ctx.error("\"format\" must be 1");
        } else if (key == "name") {
            if (it->is_string()) name = it->get<std::string>();
            else ctx.error("\"name\" must be a string");
        } else if (key != "materials" && key != "objects") {
            ctx.error("unknown scene key \"" + key + "\"");
        }
    }
    scene->setName(name);
    // Read ahead of the objects whatever the key order in the document, so the scene's own table
    // is filled before components are built.
    if (auto it = doc.find("materials"); it != doc.end()) readMaterials(*it, *scene, ctx);
    if (auto it = doc.find("objects"); it != doc.end()) {
        if (!it->is_array()) {
            ctx.error("\"objects\" must be an array");
        } else {
            // A document read for this load is its own: each top-level object's part of it
            // goes once built, freed while still in the cache, and its memory serves the
            // objects that follow. (Prefab documents are shared by their instances and stay.)
            for (const json& o : *it) {
                b.object(o, nullptr, "", true);
                // Nulling in place keeps the array's size and iterators valid. The cast is sound
                // only because load() owns a non-const document. Nothing kept past this point may
                // refer into the JSON; Pending stores its strings as copies.
                if (consumable) const_cast<json&>(o) = nullptr;
            }
        }
    }
    // Deferred work comes before the error test because it can report errors itself.
    ctx.runDeferred();
    b.checkRequired();
    // On failure the half-built scene is destroyed with its unique_ptr, and the warnings are not
    // logged.
    if (!ctx.ok()) {
        std::vector<std::string> errors = ctx.errors();
        if (errors.size() >= LoadContext::kMaxErrors) errors.push_back(label + ": (more errors not shown)");
        throw SceneLoadError(std::move(errors));
    }
    for (const auto& w : ctx.warnings()) log::warning(w);
    Result r;
    // Objects are created depth-first as the file lists them, which is scene order: the
    // list is kept rather than walked again.
    r.created = std::move(b.created);
    r.warnings = ctx.warnings();
    // Only ownership moves: the Scene stays at its address, so the pointers in r.created remain
    // valid.
    r.scene = std::move(scene);
    return r;
}

}  // namespace eng
