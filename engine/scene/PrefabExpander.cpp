/*
 * Builds live objects from a scene entry that names a prefab. The root object of the prefab file
 * is merged with the instance's own keys and built through the PrefabBuildSite, then the
 * instance's extra components, children and overrides follow, in that order, so an override can
 * also reach what the instance has just added. Parsed files, failures included, stay in files_,
 * while chain_ lists the files being expanded and exposes cycles. The LoadContext is shared by all
 * these steps, so owner, path and label are set again before each stage that may report.
 */
#include "engine/scene/PrefabExpander.hpp"

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/JsonDocument.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {
using nlohmann::json;

namespace {
// An instance's keys besides the object file keys (objectFileKeys), which, with
// "persistent", are its own values that replace the prefab root's.
const char* const kInstanceKeys[] = {"name", "prefab", "overrides", "components", "children", "persistent"};

bool isInstanceKey(const std::string& key) {
    const auto& file = objectFileKeys();
    return std::find(std::begin(kInstanceKeys), std::end(kInstanceKeys), key) != std::end(kInstanceKeys) ||
           std::any_of(file.begin(), file.end(), [&](const FileKey& k) { return k.key == key; });
}

// The root counts as inside itself, and a null object is inside nothing.
bool isInside(const SceneObject* o, const SceneObject& root) {
    for (; o; o = o->transform().parent())
        if (o == &root) return true;
    return false;
}
}  // namespace

// --- reading prefab files --------------------------------------------------------------
const PrefabExpander::File& PrefabExpander::open(const std::string& name) {
    // The entry is made before the file is read, so a failure is remembered as well. instance()
    // goes on reading the returned File while nested prefabs add entries, so files_ must keep
    // references valid across insertions.
    auto [it, fresh] = files_.try_emplace(name);
    File& f = it->second;
    if (!fresh) return f;
    auto fail = [&](const std::string& why) -> const File& {
        // On failure root holds the message as a JSON string instead of an object, and ok is not
        // set; instance() tests ok before it decides how to read root.
        f.root = why;  // kept so every instance of a broken file reports it
        return f;
    };
    const std::filesystem::path path = std::filesystem::path(name).is_absolute() ? std::filesystem::path(name) : root_ / name;
    std::string problem;
    json doc = readJsonFile(path, problem);
    if (!problem.empty()) return fail(problem);
    if (!doc.is_object()) return fail("a prefab file must be a JSON object");
    for (auto k = doc.begin(); k != doc.end(); ++k)
        if (k.key() != "format" && k.key() != "name" && k.key() != "materials" && k.key() != "objects")
            return fail("unknown scene key \"" + k.key() + "\"");
    if (doc.contains("format") && doc["format"] != 1) return fail("\"format\" must be 1");
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array() || objects->size() != 1 || !(*objects)[0].is_object())
        return fail("a prefab file holds exactly one top-level object");
    // The file's document is this expander's own: its parts are moved, not copied.
    f.root = std::move((*objects)[0]);
    f.root.erase("persistent");  // only an instance in a scene says that
    if (auto m = doc.find("materials"); m != doc.end()) f.materials = std::move(*m);
    f.ok = true;
    return f;
}

// --- one instance ----------------------------------------------------------------------
SceneObject* PrefabExpander::instance(const json& j, SceneObject* parent, const std::string& parentPath, bool topLevel,
                                      PrefabBuildSite& site, LoadContext& ctx) {
    // The "?" serves error paths only; the object itself is given the instance's real "name" value
    // further down.
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "?";
    const std::string path = parentPath + "/" + name;
    ctx.owner = parent;
    ctx.objectPath = path;
    ctx.label.clear();
    // The object is const, so this lookup does not create a missing key: callers must pass only
    // objects that have "prefab".
    const json& ref = j["prefab"];
    if (!ref.is_string() || ref.get<std::string>().empty()) {
        ctx.label = "prefab";
        ctx.error("expected the path of a prefab file, got " + describeJson(ref));
        return nullptr;
    }
    // One spelling per file, since this string keys both the cache and the cycle check:
    // "props/../props/a.json" becomes "props/a.json". The change is purely textual and does not
    // consult the disk.
    const std::string file = std::filesystem::path(ref.get<std::string>()).lexically_normal().generic_string();
    // An unknown key is reported, but the instance is still built.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!isInstanceKey(it.key())) {
            ctx.label = it.key();
            ctx.error("unknown object key \"" + it.key() + "\"");
        }
    ctx.label.clear();
    // With a, b and c being expanded, a reference to b gives "b -> c -> b". This and the checks
    // below return before any state is pushed, so they have nothing to undo.
    if (auto at = std::find(chain_.begin(), chain_.end(), file); at != chain_.end()) {
        std::string cycle;
        for (; at != chain_.end(); ++at) cycle += *at + " -> ";
        ctx.error("prefab cycle: " + cycle + file);
        return nullptr;
    }
    // A prefab's content is a level deeper, like a child's: the chain of instances shares
    // the document nesting limit with inline children.
    if (ctx.nesting >= kMaxJsonDepth) {
        ctx.error("prefab '" + file + "': nested deeper than " + std::to_string(kMaxJsonDepth) + " levels of children and prefabs");
        return nullptr;
    }
    const File& f = open(file);
    if (!f.ok) {
        ctx.error("prefab '" + file + "': " + f.root.get<std::string>());
        return nullptr;
    }

    // The prefab's content reads in its own file, with "/" at its root.
    const LoadContext::FileId outerFile = ctx.fileId();
    SceneObject* const outerRoot = ctx.pathRoot;
    chain_.push_back(file);
    ++ctx.nesting;
    ctx.enterFile(path + " (" + file + ")");
    ctx.objectPath.clear();
    if (!f.materials.is_null()) site.joinMaterials(f.materials);

    // The root's own keys, without its components and children (read below, in place).
    json shell = json::object();
    // Object keys iterate in sorted order, so hinting at the end makes each insertion cheap.
    auto& keys = shell.get_ref<json::object_t&>();
    for (auto it = f.root.begin(); it != f.root.end(); ++it)
        if (it.key() != "components" && it.key() != "children") keys.emplace_hint(keys.end(), it.key(), *it);
    // The prefab root's own name does not carry over: an instance without a name puts null here.
    // The file keys that follow replace the root's one by one, so a root at [0,0,0] with an
    // instance at [5,0,0] is built at [5,0,0], and keys the instance omits keep the prefab's
    // value.
    shell["name"] = j.contains("name") ? j["name"] : json();
    for (const FileKey& k : objectFileKeys())
        if (auto v = j.find(k.key); v != j.end()) shell[std::string(k.key)] = *v;
    if (j.contains("persistent")) shell["persistent"] = j["persistent"];
    const std::string rootPath;  // messages inside the prefab name paths from its root
    SceneObject* o = site.buildObject(shell, parent, parentPath, topLevel, &rootPath);
    if (o) {
        ctx.pathRoot = o;
        ctx.owner = o;
        ctx.objectPath.clear();
        if (auto c = f.root.find("components"); c != f.root.end()) {
            if (!c->is_array()) ctx.error("\"components\" must be an array");
            else
                for (const json& comp : *c) site.buildComponent(comp, *o, rootPath);
        }
        if (auto c = f.root.find("children"); c != f.root.end()) {
            ctx.owner = o;
            ctx.objectPath.clear();
            if (!c->is_array()) ctx.error("\"children\" must be an array");
            else {
                // Children sit one level below the root: for an instance met at nesting 3, the
                // prefab's root is built at 4 and its children at 5.
                ++ctx.nesting;
                for (const json& child : *c) site.buildObject(child, o, rootPath, false, nullptr);
                --ctx.nesting;
            }
        }
    }
    // Runs even when the root was not built, so chain_, nesting and the file match the caller's
    // again before the null return. What follows is then reported against the file that holds the
    // instance.
    chain_.pop_back();
    --ctx.nesting;
    ctx.setFileId(outerFile);
    ctx.pathRoot = outerRoot;
    if (!o) return nullptr;

    // What the instance adds, read where the instance is written.
    ctx.owner = o;
    ctx.objectPath = path;
    ctx.label.clear();
    if (auto c = j.find("components"); c != j.end()) {
        if (!c->is_array()) ctx.error("\"components\" must be an array");
        else
            for (const json& comp : *c) site.buildComponent(comp, *o, path);
    }
    if (auto c = j.find("children"); c != j.end()) {
        ctx.owner = o;
        ctx.objectPath = path;
        if (!c->is_array()) ctx.error("\"children\" must be an array");
        else {
            ++ctx.nesting;
            for (const json& child : *c) site.buildObject(child, o, path, false, nullptr);
            --ctx.nesting;
        }
    }
    if (auto ov = j.find("overrides"); ov != j.end()) {
        ctx.owner = o;
        ctx.objectPath = path + " (" + file + ")";
        ctx.label.clear();
        applyOverrides(*ov, *o, site, ctx);
        ctx.objectPath = path;
    }
    return o;
}

// --- overrides -------------------------------------------------------------------------
void PrefabExpander::applyOverrides(const json& overrides, SceneObject& root, PrefabBuildSite& site, LoadContext& ctx) {
    // Copied, because the loop keeps reassigning ctx.objectPath.
    const std::string at = ctx.objectPath;
    if (!overrides.is_object()) {
        ctx.error("\"overrides\" must be an object of path to values");
        return;
    }
    for (auto entry = overrides.begin(); entry != overrides.end(); ++entry) {
        const std::string& rel = entry.key();
        const std::string where = "override '" + rel + "'";
        ctx.owner = &root;
        ctx.objectPath = at;
        ctx.label.clear();
        SceneObject* target = &root;
        // "." is the root itself. A plain "Arm/Hand" becomes "./Arm/Hand", so it starts at this
        // root; "../Other" may resolve, but isInside() then rejects it as "no such object".
        if (rel != ".") {
            const bool relative = rel == ".." || rel.starts_with("./") || rel.starts_with("../");
            std::string problem;
            target = root.scene().resolvePath(relative ? rel : "./" + rel, &root, &problem);
            if (!target || !isInside(target, root)) {
                ctx.error(where + ": " + (!target && !problem.starts_with("no object") ? problem : "no such object"));
                continue;
            }
        }
        if (!entry->is_object()) {
            ctx.error(where + ": expected an object of values");
            continue;
        }
        for (auto v = entry->begin(); v != entry->end(); ++v) {
            const std::string& key = v.key();
            ctx.owner = target;
            ctx.objectPath = at;
            ctx.label = where + ": " + key;
            // Object keys are tried before component names, so a component type sharing a file
            // key's name could not be reached here. False means the key is not an object key, not
            // that its value was bad.
            if (!readObjectFileKey(*target, key, *v, ctx)) {
                Component* comp = nullptr;
                // The first component of that type wins; a second one on the same object is out of
                // an override's reach.
                for (const auto& c : target->components())
                    if (c->typeInfo().name == key) {
                        comp = c.get();
                        break;
                    }
                // The messages below spell out the override themselves, so a label left in place
                // would name it twice.
                ctx.label.clear();
                if (!comp) {
                    ctx.error(where + ": no " + key + " on the object");
                    continue;
                }
                if (!v->is_object()) {
                    ctx.error(where + ": " + key + ": expected an object of field values");
                    continue;
                }
                for (auto fv = v->begin(); fv != v->end(); ++fv) {
                    ctx.owner = target;
                    ctx.objectPath = at;
                    ctx.label.clear();
                    const FieldInfo* field = comp->typeInfo().field(fv.key());
                    if (!field) {
                        ctx.error(where + ": " + key + " has no field '" + fv.key() + "'");
                        continue;
                    }
                    // Set before setField() so that a bad value is reported under the override,
                    // component and field. A faulty field is skipped alone and the remaining ones
                    // are still applied.
                    ctx.label = where + ": " + key + "." + fv.key();
                    if (field->readOnly()) {
                        ctx.error("'" + fv.key() + "' is read-only");
                        continue;
                    }
                    site.setField(*comp, *field, fv.value());
                }
            }
        }
    }
    ctx.owner = &root;
    ctx.objectPath = at;
    ctx.label.clear();
}

}  // namespace eng
