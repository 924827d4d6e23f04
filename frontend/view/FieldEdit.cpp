// Scene edits through the loader's reflection (see the header).
#include "frontend/view/FieldEdit.hpp"

#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "engine/scene/SceneRegistry.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "frontend/view/ScenarioStepText.hpp"

namespace frontend {
using nlohmann::json;

namespace {

// What the loader calls the scene file in its messages.
std::string sceneLabel(eng::Runtime& runtime) {
    eng::Scene& scene = runtime.scene();
    // Falls back to the scene's own name when no source is registered under its index.
    const eng::SceneSource* source = runtime.scenes().find(scene.index());
    return source ? source->label : scene.name();
}

// A context placed as the loader places one for a value of `object`.
eng::LoadContext contextFor(eng::Runtime& runtime, eng::SceneObject& object, std::string label) {
    // `objectPath` is the path at this moment, so messages after a rename in this context still
    // name the old one.
    eng::LoadContext ctx(sceneLabel(runtime), runtime.scene(), runtime.options().strict);
    ctx.assets = &runtime.assets();
    ctx.materials = &runtime.scene().materials();
    ctx.owner = &object;
    ctx.objectPath = object.path();
    ctx.label = std::move(label);
    return ctx;
}

// The outcome of a write in `ctx`; `undo` puts the old value back after a refusal, since
// an array or record may be half written by then.
template <class Undo>
EditResult outcome(eng::LoadContext& ctx, Undo undo) {
    // Warnings and errors are copied out before `undo` runs. Several errors are joined by line
    // breaks into one text.
    EditResult r;
    r.warnings = ctx.warnings();
    if (ctx.ok()) {
        r.applied = true;
        return r;
    }
    for (const std::string& e : ctx.errors()) r.error += (r.error.empty() ? "" : "\n") + e;
    undo();
    return r;
}

// "[2].part", as both a label and a selector write the way in (appended, not concatenated,
// which GCC 12 misreads as an overlapping copy).
void appendParts(std::string& s, const std::vector<FieldPart>& parts) {
    for (const FieldPart& p : parts) {
        if (p.isIndex) s.append("[").append(std::to_string(p.index)).append("]");
        else s.append(".").append(p.name);
    }
}

// Null when the engine's table has no such key; callers must test for it.
const eng::FileKey* fileKey(std::string_view key) {
    for (const eng::FileKey& k : eng::objectFileKeys())
        if (k.key == key) return &k;
    return nullptr;
}

}  // namespace

// --- a place inside a field ---------------------------------------------------------------
namespace {

// `access` can be set while `at` is null: a property has a type but no storage to point at.
struct Located {
    void* at = nullptr;  // nullptr: a property, or nothing there
    const eng::FieldAccess* access = nullptr;
};

// Follows the parts one at a time from the field's own address. For "[2].x" it checks that the
// field is an array of more than two elements, steps to element 2, then asks that element's type
// for "x". A step that cannot be taken yields an empty result, and so does any part under a
// property, which has no address to start from.
Located locate(const FieldPlace& place) {
    Located l{place.field->address ? place.field->address(*place.component) : nullptr, place.field->access};
    for (const FieldPart& p : place.parts) {
        if (!l.at || !l.access) return {};
        if (p.isIndex) {
            // The kind is tested first, so size() is asked only of an array.
            if (l.access->kind() != eng::FieldKind::Array || p.index >= l.access->size(l.at)) return {};
            l = {l.access->elementAt(l.at, p.index), l.access->element()};
        } else {
            void* part = l.access->partAt(l.at, p.name);
            l = {part, part ? l.access->partAccess(p.name) : nullptr};
        }
    }
    return l;
}

}  // namespace

// Both walk the parts anew on each call, so they follow an array that has been resized since. A
// storage pointer kept across such a change may dangle.
const eng::FieldAccess* FieldPlace::access() const { return locate(*this).access; }
void* FieldPlace::storage() const { return locate(*this).at; }

// A whole field is read through its getter, which also serves properties without storage. A place
// inside a field reads its storage directly, and gives JSON null if it no longer exists.
json FieldPlace::read() const {
    if (parts.empty()) return field->get(*component);
    void* at = storage();
    const eng::FieldAccess* a = access();
    return at && a ? a->toJson(at) : json(nullptr);
}

std::string FieldPlace::label() const {
    std::string s = component->typeInfo().name + "." + field->name;
    appendParts(s, parts);
    return s;
}

bool FieldPlace::writable() const { return parts.empty() ? !field->readOnly() : storage() != nullptr; }

// --- writes ---------------------------------------------------------------------------------
EditResult writeField(eng::Runtime& runtime, const FieldPlace& place, const json& value) {
    // Checks the place, remembers the old value, writes, then lets outcome() judge by the errors
    // gathered in `ctx`. Only an applied edit gets a step.
    eng::SceneObject& object = place.component->object();
    eng::LoadContext ctx = contextFor(runtime, object, place.label());
    // Refused before anything was touched, so the undo is empty.
    if (!place.writable()) {
        ctx.error(place.parts.empty() ? "'" + place.field->name + "' is read-only" : "no such element");
        return outcome(ctx, [] {});
    }
    // Must be taken before the write, since it is what a refusal puts back.
    const json before = place.read();
    auto write = [&](const json& v, eng::LoadContext& c) {
        if (place.parts.empty()) place.field->set(*place.component, v, c);
        else place.access()->fromJson(place.storage(), v, c);
    };
    // A handle is put back as it was, not by its path: the path may name two objects.
    void* storage = place.storage();
    // Record stands in for a missing access, so that `handle` comes out false.
    const eng::FieldKind kind = place.access() ? place.access()->kind() : eng::FieldKind::Record;
    const bool handle = storage && (kind == eng::FieldKind::ObjectRef || kind == eng::FieldKind::ComponentRef);
    // Copies the reference itself. The cast relies on storage of both reference kinds being a
    // RefBase.
    const eng::RefBase heldBefore = handle ? *static_cast<eng::RefBase*>(storage) : eng::RefBase{};
    write(value, ctx);
    EditResult r = outcome(ctx, [&] {
        if (handle) {
            *static_cast<eng::RefBase*>(storage) = heldBefore;
            return;
        }
        // Written back through a context of its own, so messages from the undo do not mix with
        // those of the refused edit.
        eng::LoadContext undo = contextFor(runtime, object, place.label());
        write(before, undo);
    });
    // The step holds the value read back, not the one passed in, so it records what the field
    // ended up with. If no selector can be made, the edit still stands but gets no step.
    if (r.applied)
        if (const auto sel = fieldSelector(runtime.scene(), place)) r.step = setStep(*sel, place.read());
    return r;
}

// Same course as writeField, for the keys an object has in a scene file.
EditResult writeObjectKey(eng::Runtime& runtime, eng::SceneObject& object, std::string_view key, const json& value) {
    eng::LoadContext ctx = contextFor(runtime, object, std::string(key));
    const json before = readObjectKey(object, key);
    auto write = [&](const json& v, eng::LoadContext& c) {
        // "name" is set through the object's property table; other keys go to the loader's own
        // reader. A key it does not know becomes an error, which makes outcome() report a refusal.
        if (key == "name") eng::sceneObjectProperties().find("name")->set(object, v, c);
        else if (!eng::readObjectFileKey(object, key, v, c)) c.error("unknown object key \"" + std::string(key) + "\"");
    };
    write(value, ctx);
    EditResult r = outcome(ctx, [&] {
        eng::LoadContext undo = contextFor(runtime, object, std::string(key));
        write(before, undo);
    });
    // The selector is taken after the edit: a rename changes the path.
    if (r.applied)
        if (const auto sel = objectKeySelector(runtime.scene(), object, key)) r.step = setStep(*sel, readObjectKey(object, key));
    return r;
}

// Gives JSON null for an unknown key. A known key is read from the transform or from the object,
// as its table entry says; the property it names must exist there, because the result of find() is
// used unchecked.
json readObjectKey(const eng::SceneObject& object, std::string_view key) {
    if (key == "name") return object.name();
    const eng::FileKey* k = fileKey(key);
    if (!k) return nullptr;
    if (k->onTransform) return eng::transformProperties().find(k->property)->get(object.transform());
    return eng::sceneObjectProperties().find(k->property)->get(object);
}

// Built on the first call and kept for the life of the program, so the reference stays valid.
// "name" comes first, then the engine's keys in their table order.
const std::vector<std::string>& objectKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k{"name"};
        for (const eng::FileKey& f : eng::objectFileKeys()) k.emplace_back(f.key);
        return k;
    }();
    return keys;
}

// --- selectors ------------------------------------------------------------------------------
std::optional<std::string> fieldSelector(eng::Scene& scene, const FieldPlace& place) {
    // Extends the component's selector by the field and the parts inside it; a component that
    // cannot be selected leaves the field without a selector too.
    auto sel = componentSelector(scene, *place.component);
    if (!sel) return std::nullopt;
    *sel += "." + place.field->name;
    appendParts(*sel, place.parts);
    return sel;
}

std::optional<std::string> objectKeySelector(eng::Scene& scene, const eng::SceneObject& object, std::string_view key) {
    auto sel = objectSelector(scene, object);
    if (!sel) return std::nullopt;
    // A selector uses the property's name, which may differ from the key in the file. "name", or a
    // key the table lacks, is used as it stands.
    const eng::FileKey* k = fileKey(key);
    return *sel + "." + (k ? std::string(k->property) : std::string(key));
}

}  // namespace frontend
