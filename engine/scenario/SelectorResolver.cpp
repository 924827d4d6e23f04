/*
 * Evaluates a parsed Selector against the running game. The root gives a first Target, and each
 * segment then replaces it with a member or an element of it. A Target is missing with a reason,
 * an object, a component, or a value held as live storage or as a JSON copy, often with a writer.
 * Absent things travel on as Missing, while a selector that does not fit what it finds throws
 * SelectorError. Targets and their writers point into the scene, so they must be used while the
 * objects they were resolved from still exist.
 */
#include "engine/scenario/SelectorResolver.hpp"

#include <cmath>

#include "engine/runtime/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraPlan.hpp"
#include "engine/render/ObjectInView.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scenario/LogFeed.hpp"
#include "engine/scenario/PrefJson.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"

namespace eng {
using nlohmann::json;

namespace {

// Leaves kind at its default, which the code below relies on being Missing.
Target missing(std::string why) {
    Target t;
    t.why = std::move(why);
    return t;
}

// The value is a copy made at resolve time, with no access or storage. Without a writer here,
// element() and member() give none to what they derive from it.
Target valueTarget(json v, Target::Writer write = {}) {
    Target t;
    t.kind = Target::Kind::Value;
    t.value = std::move(v);
    t.write = std::move(write);
    return t;
}

Target objectTarget(SceneObject& o) {
    Target t;
    t.kind = Target::Kind::Object;
    t.object = &o;
    return t;
}

Target componentTarget(Component& c) {
    Target t;
    t.kind = Target::Kind::Component;
    t.component = &c;
    // Filled in as well so that callers can use object for either kind, as view() does when it
    // measures.
    t.object = &c.object();
    return t;
}

// Relative paths in the written value start from the object that holds it.
void aimAt(LoadContext& ctx, SceneObject& o) { ctx.owner = &o; }

}  // namespace

// An object and a component both read as the path of the object, so two components on one object
// read alike.
json Target::read() const {
    switch (kind) {
        case Kind::Missing: return nullptr;
        case Kind::Object: return object->path();
        case Kind::Component: return component->object().path();
        // With storage the value is converted at each call and shows later changes; without it,
        // this is the copy taken when the selector was resolved.
        case Kind::Value: return storage ? access->toJson(storage) : value;
    }
    return nullptr;
}

Target SelectorResolver::resolve(const Selector& s) const { return resolvePrefix(s, s.segments.size()); }

Target SelectorResolver::resolvePrefix(const Selector& s, std::size_t segments) const {
    Target t = root(s);
    // Does not stop at Missing, because a later ".exists" has to turn it into false: for an absent
    // "/Room/Door" the root is Missing and the segment "exists" makes it the value false.
    for (std::size_t i = 0; i < segments && i < s.segments.size(); ++i) {
        const SelectorSegment& seg = s.segments[i];
        const std::string where = s.text.substr(0, seg.start);
        t = seg.isIndex ? element(std::move(t), seg.index, where) : member(std::move(t), seg.name, where);
    }
    return t;
}

// --- roots --------------------------------------------------------------------------------
Target SelectorResolver::root(const Selector& s) const {
    switch (s.root) {
        case SelectorRoot::Path: {
            if (!runtime_.hasScene()) return missing("no scene is loaded");
            std::string problem;
            SceneObject* o = runtime_.scene().resolvePath(s.rootName, nullptr, &problem);
            // The lookup's own explanation is preferred; the general text is used when it gives
            // none.
            if (!o) return missing(problem.empty() ? "no object at '" + s.rootName + "'" : problem);
            return objectTarget(*o);
        }
        case SelectorRoot::Type: {
            if (!runtime_.hasScene()) return missing("no scene is loaded");
            std::vector<Component*> found;
            for (SceneObject* o : runtime_.scene().objects()) {
                for (const auto& c : o->components()) {
                    // Compares descriptions by identity, so a component counts only if its own
                    // typeInfo() is the one the selector named.
                    if (&c->typeInfo() != s.type) continue;
                    found.push_back(c.get());
                    // The component just added has index size - 1, so Type#1 returns when the
                    // second one is found, in scene order.
                    if (s.instance && found.size() > *s.instance) return componentTarget(*found.back());
                }
            }
            // Here the whole scene has been searched, so found.size() is the full count for the
            // message.
            if (s.instance)
                return missing("no " + s.rootName + "#" + std::to_string(*s.instance) + ": the scene has " +
                               std::to_string(found.size()));
            if (found.empty()) return missing("no " + s.rootName + " in the scene");
            // Several matches stop the scenario instead of picking one. With three, the message
            // offers #0 ... #2. None at all is only Missing, so ".exists" works.
            if (found.size() > 1)
                throw SelectorError("selector '" + s.text + "': the scene has " + std::to_string(found.size()) + " " +
                                    s.rootName + "; say which with " + s.rootName + "#0 ... " + s.rootName + "#" +
                                    std::to_string(found.size() - 1));
            return componentTarget(*found.front());
        }
        case SelectorRoot::Static: {
            Target t;
            t.kind = Target::Kind::Value;
            t.access = s.staticField->access;
            // A static has a fixed address and needs no scene. Its writer sets no owner in the
            // context, as no object holds the value.
            t.storage = s.staticField->address;
            const FieldAccess* access = t.access;
            void* address = t.storage;
            t.write = [access, address](const json& j, LoadContext& ctx) { access->fromJson(address, j, ctx); };
            return t;
        }
        case SelectorRoot::Pref: {
            PrefsStore& store = runtime_.prefs();
            // The key is copied into the writer, so that it does not depend on the Selector, while
            // the store is held by reference. A JSON value that does not convert is reported
            // through ctx and nothing is stored.
            return valueTarget(prefToJson(store.get(s.rootName)), [&store, key = s.rootName](const json& j, LoadContext& ctx) {
                std::string why;
                if (auto v = prefValueFromJson(j, why)) writePref(store, key, *v);
                else ctx.error(why);
            });
        }
        case SelectorRoot::Log: return valueTarget(log_.pending());
        case SelectorRoot::Scene: return valueTarget(runtime_.hasScene() ? json(runtime_.scene().index()) : json(nullptr));
        case SelectorRoot::TimeScale: {
            Time& time = runtime_.time();
            return valueTarget(time.timeScale(), [&time](const json& j, LoadContext& ctx) {
                // is_number() comes first because get<double>() throws on other types. The negated
                // range test also turns down NaN, for which both comparisons are false.
                if (!j.is_number() || !(j.get<double>() >= 0.0 && j.get<double>() <= 1e6))
                    ctx.error("timeScale is a number from 0 to 1e6, not " + j.dump());
                else time.setTimeScale(static_cast<float>(j.get<double>()));
            });
        }
        case SelectorRoot::Ads: return valueTarget(hooks_.adsValue(s.rootName));
        case SelectorRoot::Device: return valueTarget(hooks_.deviceValue(s.rootName));
        case SelectorRoot::Input: {
            VirtualInput& in = runtime_.input();
            return s.rootName == "cursorLocked" ? valueTarget(in.cursorLocked()) : valueTarget(in.cursorVisible());
        }
        case SelectorRoot::View: return view(s);
    }
    return missing("unknown root");
}

// The main view as the front end would draw it at the runner's screen size.
Target SelectorResolver::view(const Selector& s) const {
    if (!runtime_.hasScene()) return missing("no scene is loaded");
    // Planned anew at each resolve, so the answer follows cameras that were switched or moved
    // since.
    const CameraPlan plan = planCameras(runtime_.scene());
    if (!s.of) {
        const std::vector<const Camera*> cameras = plan.mainViews();
        if (s.rootName == "cameraCount") return valueTarget(cameras.size());
        json paths = json::array();
        for (const Camera* c : cameras) paths.push_back(c->object().path());
        return valueTarget(std::move(paths));
    }
    // The inner selector may end in a handle field, which follow() exchanges for the object or
    // component behind it.
    const Target named = follow(resolve(*s.of), s.of->text);
    // Keeps the inner selector's own reason for the absence.
    if (named.kind == Target::Kind::Missing) return named;
    // The parser lets through what it cannot judge, such as a selector past a component handle, so
    // a plain value can still turn up here.
    if (named.kind == Target::Kind::Value)
        throw SelectorError("selector '" + s.text + "': '" + s.of->text + "' names a value, not an object");
    const ObjectInView seen = measureInView(plan, *named.object, runtime_.screen().aspect());
    return s.rootName == "coverage" ? valueTarget(seen.coverage) : valueTarget(seen.visible);
}

// --- "." NAME -------------------------------------------------------------------------------
Target SelectorResolver::member(Target t, const std::string& name, const std::string& where) const {
    switch (t.kind) {
        case Target::Kind::Missing:
            if (name == "exists") return valueTarget(false);
            // Passed on unchanged, so the reason reported is that of the first thing absent along
            // the selector.
            return t;
        case Target::Kind::Object: return objectMember(*t.object, name);
        case Target::Kind::Component: {
            Component& c = *t.component;
            // The parser could not check names that come after a component handle, so the lookup
            // may fail here for the first time.
            const FieldInfo* f = c.typeInfo().field(name);
            if (!f) throw SelectorError(std::string("'") + where + "': " + c.typeInfo().name + " has no field '" + name + "'");
            Target v;
            v.kind = Target::Kind::Value;
            v.component = &c;
            v.object = &c.object();
            v.access = f->access;
            // A field with an address is read live, and its parts and elements can be reached in
            // place. The others come as a JSON copy, which can be indexed but whose record parts
            // cannot be reached.
            if (f->address) v.storage = f->address(c);
            else v.value = f->get(c);
            // The writer holds the component by reference and goes through the field's own set().
            if (!f->readOnly())
                v.write = [&c, f](const json& j, LoadContext& ctx) {
                    aimAt(ctx, c.object());
                    f->set(c, j, ctx);
                };
            return v;
        }
        case Target::Kind::Value: break;
    }
    if (t.childrenOf) throw SelectorError(std::string("'") + where + "': children is followed by [i]");
    // Values without an access, such as the log or a preference, have no description to look a
    // name up in.
    if (!t.access) throw SelectorError(std::string("'") + where + "' has no member '" + name + "'");
    switch (t.access->kind()) {
        case FieldKind::ObjectRef: {
            // The same name is applied again to the object behind the handle. An empty handle
            // becomes Missing, so ".exists" on it gives false.
            if (t.storage) return member(handleTarget(t.access->target(t.storage), where), name, where);
            // A computed handle has no storage to take a pointer from; it is read as a path and
            // looked up in the scene.
            const json path = t.read();
            if (!path.is_string()) return member(missing(std::string("'") + where + "' is an empty handle"), name, where);
            SceneObject* o = runtime_.scene().resolvePath(path.get<std::string>());
            return member(o ? objectTarget(*o) : missing(std::string("'") + where + "' is an empty handle"), name, where);
        }
        case FieldKind::Record: {
            void* part = t.storage ? t.access->partAt(t.storage, name) : nullptr;
            if (!part) throw SelectorError(std::string("'") + where + "' has no part '" + name + "'");
            Target p;
            p.kind = Target::Kind::Value;
            // Owner and component pass down to the part, so that a write deeper in can still
            // resolve relative paths.
            p.component = t.component;
            p.object = t.object;
            p.access = t.access->partAccess(name);
            p.storage = part;
            if (t.write) {
                const FieldAccess* access = p.access;
                SceneObject* owner = t.object;
                // Writes into the part's own storage, leaving the rest of the record alone; the
                // field's set() is not called on this route.
                p.write = [access, part, owner](const json& j, LoadContext& ctx) {
                    if (owner) aimAt(ctx, *owner);
                    access->fromJson(part, j, ctx);
                };
            }
            return p;
        }
        case FieldKind::ComponentRef:
            // Unlike an object handle there is no detour by path here: without storage the
            // component cannot be reached.
            if (!t.storage) throw SelectorError(std::string("'") + where + "' is a computed handle; it cannot be followed");
            return member(handleTarget(t.access->target(t.storage), where), name, where);
        case FieldKind::Material: {
            const PropertyInfo<Material>* prop = materialProperties().find(name);
            if (!prop) throw SelectorError(std::string("'") + where + "' is a material; it has keywords, color, emission and name");
            // A material field reads as a name, and the Material itself is found in the scene's
            // table under that name.
            const json materialName = t.read();
            if (!materialName.is_string()) return missing(std::string("'") + where + "' holds no material");
            if (!runtime_.hasScene()) return missing("no scene is loaded");
            auto& table = runtime_.scene().materials();
            auto it = table.find(materialName.get<std::string>());
            // A name may be listed with a null pointer; both cases count as absent.
            if (it == table.end() || !it->second) return missing("no material '" + materialName.get<std::string>() + "'");
            // Shared ownership keeps the Material alive for the writer, even if the table drops
            // its entry. The write changes the Material in the table, not a copy.
            std::shared_ptr<Material> m = it->second;
            Target v = valueTarget(prop->get(*m));
            if (!prop->readOnly()) v.write = [m, prop](const json& j, LoadContext& ctx) { prop->set(*m, j, ctx); };
            // Gives the kind without storage, so an index on this value takes the JSON route in
            // element().
            v.access = prop->access;
            return v;
        }
        default: break;
    }
    throw SelectorError(std::string("'") + where + "' has no members");
}

// Swaps a stored handle for what it points at. Everything else comes back unchanged, computed
// handles included, which view() then refuses as values.
Target SelectorResolver::follow(Target t, const std::string& where) const {
    if (t.kind != Target::Kind::Value || !t.access || !t.storage) return t;
    const FieldKind k = t.access->kind();
    if (k != FieldKind::ObjectRef && k != FieldKind::ComponentRef) return t;
    return handleTarget(t.access->target(t.storage), where);
}

Target SelectorResolver::handleTarget(Object* target, const std::string& where) const {
    // dynamic_cast of a null pointer gives null, so an empty handle falls through both tests to
    // Missing.
    if (auto* o = dynamic_cast<SceneObject*>(target)) return objectTarget(*o);
    if (auto* c = dynamic_cast<Component*>(target)) return componentTarget(*c);
    return missing(std::string("'") + where + "' is an empty handle");
}

Target SelectorResolver::objectMember(SceneObject& o, const std::string& name) const {
    if (const PropertyInfo<Transform>* p = transformProperties().find(name)) {
        Target v = valueTarget(p->get(o.transform()), [&o, p](const json& j, LoadContext& ctx) {
            aimAt(ctx, o);
            p->set(o.transform(), j, ctx);
        });
        v.access = p->access;
        return v;
    }
    const PropertyInfo<SceneObject>* p = sceneObjectProperties().find(name);
    if (!p) {
        const TypeInfo* type = runtime_.types().find(name);
        if (!type) throw SelectorError("an object has no property or component '" + name + "'");
        // With several components of the type on the object, the first in its list is taken.
        for (const auto& c : o.components())
            if (&c->typeInfo() == type) return componentTarget(*c);
        // The type is known but not present here, so this is an absence and not an error.
        return missing("no " + name + " on '" + o.path() + "'");
    }
    Target t;
    switch (p->shape) {
        case PropertyShape::Object: {
            // Taken from the transform and not from the property's JSON, so that further segments
            // work on the real parent.
            SceneObject* parent = o.transform().parent();
            t = parent ? objectTarget(*parent) : missing(std::string("'") + o.path() + "' has no parent");
            break;
        }
        case PropertyShape::Children:
            t = valueTarget(p->get(o));
            // Marks the list so that element() hands out the child objects and not their JSON
            // entries, and so that member() refuses a name.
            t.childrenOf = &o;
            break;
        case PropertyShape::Value:
            t = valueTarget(p->get(o));
            t.access = p->access;
            break;
    }
    // Attached whatever t has become, so a missing parent carries the writer too if the property
    // can be written.
    if (!p->readOnly())
        t.write = [&o, p](const json& j, LoadContext& ctx) {
            aimAt(ctx, o);
            p->set(o, j, ctx);
        };
    return t;
}

// --- "[" INDEX "]" --------------------------------------------------------------------------
Target SelectorResolver::element(Target t, std::size_t index, const std::string& where) const {
    if (t.kind == Target::Kind::Missing) return t;
    if (t.kind != Target::Kind::Value) throw SelectorError(std::string("'") + where + "' cannot be indexed");
    const std::string past = std::string("'") + where + "' has no element " + std::to_string(index);
    if (t.childrenOf) {
        Transform& tr = t.childrenOf->transform();
        // Comparing as size_t before the cast below keeps the index under childCount(), so it fits
        // an int.
        if (index >= static_cast<std::size_t>(tr.childCount())) return missing(past);
        return objectTarget(tr.child(static_cast<int>(index)));
    }
    if (t.access && t.access->kind() == FieldKind::Array && t.storage) {
        if (index >= t.access->size(t.storage)) return missing(past);
        Target e;
        e.kind = Target::Kind::Value;
        e.component = t.component;
        e.object = t.object;
        e.access = t.access->element();
        // Refers to the element in place, so the array must not be resized between resolving and
        // using this Target.
        e.storage = t.access->elementAt(t.storage, index);
        if (t.write) {
            const FieldAccess* access = e.access;
            void* storage = e.storage;
            SceneObject* owner = t.object;
            // Writes just this element through its own access, without the array's writer.
            e.write = [access, storage, owner](const json& j, LoadContext& ctx) {
                if (owner) aimAt(ctx, *owner);
                access->fromJson(storage, j, ctx);
            };
        }
        return e;
    }
    // The rest is indexed through its JSON form: vectors, colours, keyword lists, camera paths and
    // arrays without storage.
    const json whole = t.read();
    if (!whole.is_array()) throw SelectorError(std::string("'") + where + "' cannot be indexed");
    if (index >= whole.size()) return missing(past);
    Target e = valueTarget(whole[index]);
    e.component = t.component;
    e.object = t.object;
    // Only an array describes its elements. For others access stays null, and member() on the
    // element then throws.
    if (t.access && t.access->kind() == FieldKind::Array) e.access = t.access->element();
    if (t.write) {
        // An element without storage is written by writing the whole value back. With whole = [1,
        // 2, 3] and index 1, setting 5 hands [1, 5, 3] to the parent's writer. whole dates from
        // resolve time, so changes made to the other elements since then are overwritten.
        e.write = [write = t.write, whole, index](const json& j, LoadContext& ctx) {
            // A vector's component takes a number, a keyword a string.
            if (whole[index].is_number() && !j.is_number()) return ctx.error("expected a number, got " + j.dump());
            if (whole[index].is_string() && !j.is_string()) return ctx.error("expected a string, got " + j.dump());
            // Captures are const in this lambda, so the change is made on a copy, and the writer
            // can be called again from the same starting value.
            json changed = whole;
            changed[index] = j;
            write(changed, ctx);
        };
    }
    return e;
}

}  // namespace eng
