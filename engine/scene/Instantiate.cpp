// Copying works on the reflection tables: values go through each field's JSON form, then
// handles are copied directly (a path would be ambiguous once copies share their names).
#include "engine/scene/Instantiate.hpp"

#include <cstring>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/SceneHost.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/scene/FieldAccess.hpp"
#include "engine/scene/LoadContext.hpp"
#include "engine/scene/TypeInfo.hpp"

namespace eng {

namespace {

// Every Ref<T> is a RefBase with no members of its own, so any handle can be written
// through a Ref<Object> of the same layout.
static_assert(std::is_trivially_copyable_v<Ref<Object>>);
static_assert(sizeof(Ref<Object>) == sizeof(RefBase));

// Working state of one instantiate() call. copyTree() builds the whole hierarchy and fills both
// tables; copyValues() needs them complete, because a field of the first object may refer to a
// component of the last.
struct Copier {
    Scene& scene;
    std::map<const Object*, Object*> counterpart;  // original object or component -> copy
    std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;

    // Recurses parent first, so `pairs` lists an object before its children and `to` exists when
    // they are created under it. Local transform values are enough, since each child copy sits
    // under the copy of its parent.
    SceneObject& copyTree(const SceneObject& from, SceneObject* parent) {
        SceneObject& to = scene.createObject(from.name(), parent);
        to.setTag(from.tag());
        to.setActive(from.activeSelf());
        to.transform().setLocalPosition(from.transform().localPosition());
        to.transform().setLocalRotation(from.transform().localRotation());
        to.transform().setLocalScale(from.transform().localScale());
        counterpart[&from] = &to;
        pairs.emplace_back(&from, &to);
        for (const auto& c : from.components()) {
            const TypeInfo& type = c->typeInfo();
            // A type without a factory is left out of the copy and of `counterpart`, which is how
            // copyValues() knows to skip it.
            if (!type.create) continue;
            std::unique_ptr<Component> copy = type.create();
            counterpart[c.get()] = copy.get();
            to.attach(std::move(copy), type, false);
        }
        for (SceneObject* child : from.transform().children()) copyTree(*child, &to);
        return to;
    }

    void copyHandle(const void* from, void* to) const {
        const auto& src = *static_cast<const RefBase*>(from);
        auto& dst = *static_cast<Ref<Object>*>(to);
        // The destination keeps its own origin, but the byte copy and the assignment both replace
        // the whole handle, so it is saved here and put back last.
        const RefBase::Origin origin = dst.originKey();
        std::memcpy(static_cast<void*>(&dst), &src, sizeof(RefBase));
        // Only a target inside the copied hierarchy has an entry; for anything else the copied
        // bytes stand.
        if (auto it = counterpart.find(src.object()); it != counterpart.end()) dst = Ref<Object>(it->second);
        dst.setOrigin(origin);
    }

    void fixHandles(const FieldAccess& access, const void* from, void* to) const {
        switch (access.kind()) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            copyHandle(from, to);
            break;
        case FieldKind::Array: {
            const FieldAccess& element = *access.element();
            const std::size_t n = access.size(from);
            // Bounded by both lengths, as the copy's array may have come out shorter: with 3
            // elements against 2, only 0 and 1 are visited.
            for (std::size_t i = 0; i < n && i < access.size(to); ++i)
                fixHandles(element, access.elementAt(const_cast<void*>(from), i), access.elementAt(to, i));
            break;
        }
        default:
            break;
        }
    }

    void copyValues() {
        for (const auto& [from, to] : pairs) {
            // Deferral is off by default, so whatever a field reads through this context resolves
            // at once; copyTree() has already made every object by now.
            LoadContext ctx("instantiate", scene, false);
            ctx.owner = to;
            ctx.objectPath = to->path();
            ctx.assets = &scene.host().assets();
            ctx.materials = &scene.materials();
            for (std::size_t i = 0; i < from->components().size(); ++i) {
                Component& src = *from->components()[i];
                auto it = counterpart.find(&src);
                if (it == counterpart.end()) continue;
                auto& dst = static_cast<Component&>(*it->second);
                for (const FieldInfo& f : src.typeInfo().fields) {
                    ctx.label = src.typeInfo().name + "." + f.name;
                    if (f.address) {
                        const void* a = f.address(src);
                        void* b = f.address(dst);
                        const FieldKind k = f.access->kind();
                        // A lone handle skips the JSON form. An array passes through it even when
                        // it holds handles, and fixHandles() then overwrites those element by
                        // element.
                        if (k != FieldKind::ObjectRef && k != FieldKind::ComponentRef) f.access->fromJson(b, f.access->toJson(a), ctx);
                        fixHandles(*f.access, a, b);
                    } else if (f.getter && f.setter) {
                        f.setter(dst, f.get(src), ctx);
                    }
                }
            }
        }
    }
};

}  // namespace

SceneObject& instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation) {
    Copier copier{original.scene(), {}, {}};
    SceneObject& root = copier.copyTree(original, nullptr);
    copier.copyValues();
    // Replaces the local position and rotation copyTree() gave the root; its scale stays.
    // Activation comes last, so it is handed objects whose values are complete, parents before
    // children.
    root.transform().setPositionAndRotation(position, rotation);
    std::vector<SceneObject*> created;
    created.reserve(copier.pairs.size());
    for (const auto& p : copier.pairs) created.push_back(p.second);
    original.scene().activate(created);
    return root;
}

}  // namespace eng
