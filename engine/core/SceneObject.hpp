// One object of a scene: name, tag, own shown flag, transform and components.
// Owned by its Scene; scripts keep Ref<SceneObject> handles, never raw pointers across frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/NameIndex.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"

namespace eng {

class Scene;
struct TypeInfo;
// Built on first use from T::TypeName and T::reflect (engine/scene/Reflector.hpp).
template <class T>
const TypeInfo& typeInfoOf();

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag, and shown in effect (itself and every parent shown).
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return shown_; }
    // Shows or hides; scripts below get OnEnable/OnDisable and hidden ones stop their sequences.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // "/Parent/Child" from the scene root.
    std::string path() const;
    bool persistent() const { return persistent_; }
    bool removalPending() const { return removalPending_; }
    Ref<SceneObject> ref() { return Ref<SceneObject>(this); }

    // --- components ---------------------------------------------------------------------
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth-first; hidden ones only if asked.
    template <class T>
    T* getComponentInChildren(bool includeHidden = false) const {
        // Depth-first without recursion: hierarchies may be many thousands deep.
        std::vector<const SceneObject*> stack{this};
        while (!stack.empty()) {
            const SceneObject* o = stack.back();
            stack.pop_back();
            if (!includeHidden && !o->activeInHierarchy()) continue;
            if (T* t = o->getComponent<T>()) return t;
            const auto& ch = o->transform_.children();
            stack.insert(stack.end(), ch.rbegin(), ch.rend());
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->transform_.parent())
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    template <class T>
    T& addComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T& ref = *c;
        const ComponentType& type = typeInfoOf<T>();
        attach(std::move(c), type, true);
        return ref;
    }
    Component& addComponent(const ComponentType& type);

    // Engine side (the scene loader): adds a component; with `notify` it is attached at once
    // (onAttached, OnEnable), otherwise Scene::activate does that after wiring.
    void attach(std::unique_ptr<Component> c, const ComponentType& type, bool notify);

private:
    friend class Scene;
    friend class Transform;
    friend class CallbackList;
    friend class NameIndex;
    // Scripts below learn of a change of shown-in-effect state, in scene order.
    void notifyShown(bool shown);
    // Brings the cached shown-in-effect flag of this object and those below it up to date.
    void refreshShown();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool shown_ = true;  // active_ of this object and every parent
    // Scene order (depth-first) as a linked list with ordered keys, so comparing two places
    // and inserting a subtree cost the same in any scene.
    SceneObject* prevInOrder_ = nullptr;
    SceneObject* nextInOrder_ = nullptr;
    std::uint64_t orderKey_ = 0;
    std::size_t ownedSlot_ = 0;
    bool persistent_ = false;
    bool removalPending_ = false;
    NameLink byParentNameLink_;  // among the same-named children of its parent
    NameLink byNameLink_;        // among the same-named objects of the scene
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Object* componentOf(SceneObject& o) {
    return o.getComponent<T>();
}

}  // namespace eng
