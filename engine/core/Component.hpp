// Base of everything attached to a SceneObject: built-in data components and scripts.
// The lifecycle hooks let engine components (bodies, colliders, audio) keep their
// back ends in step without the scene knowing about them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace eng {

class SceneObject;
class Transform;
class Runtime;
class SceneHost;
class Component;
struct TypeInfo;

// The per-frame callbacks the scene keeps a list for, each in scene order.
enum FrameCallback : unsigned { kFixedUpdate, kUpdate, kLateUpdate, kFrameCallbacks };

// What the core knows of a component's type. The scene module's TypeInfo derives from it
// and adds the reflection table (fields, operations, statics).
struct ComponentType {
    std::string name;
    bool isScript = false;
    // Bit i set: components of this type take FrameCallback i (scripts only). A type that
    // does not override a callback is left out of its list and costs nothing per frame.
    unsigned frameCallbacks = ~0u;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    virtual ~ComponentType() = default;
    // Once per new component of this type, before it joins its object.
    virtual void prepare(Component&) const {}
};

class Component : public Object {
public:
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    SceneHost& host() const;
    const ComponentType& componentType() const { return *type_; }
    // Defined in engine/scene/TypeInfo.hpp, which a caller needs for the table anyway.
    inline const TypeInfo& typeInfo() const;
    std::string_view typeName() const;

    // --- lifecycle, called by the scene (never by scripts) ----------------------------
    // Once, after the component's fields are wired (end of a scene load, or addComponent).
    // The object may be shown or hidden at that moment: check object().activeInHierarchy().
    virtual void onAttached() {}
    // Right after onAttached of every component that joined with this one (a script's
    // first OnEnable).
    virtual void onJoined() {}
    // Whenever the object's shown-in-effect state changes after attachment.
    virtual void onShownChanged(bool shown) {}
    // Once, just before the component is destroyed (removal or scene unload).
    virtual void onDetaching() {}
    bool attached() const { return attached_; }
    // Its object's activeInHierarchy(), mirrored here so the frame's loops over scripts need
    // not reach into every object.
    bool objectShown() const { return objectShown_; }

private:
    friend class SceneObject;
    friend class Scene;
    friend class CallbackList;
    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    bool attached_ = false;
    bool objectShown_ = true;
    std::uint32_t seq_ = 0;  // place among its object's components
    // Where it sits in each of the scene's callback lists (CallbackList), -1 if in none.
    std::int32_t listSlot_[kFrameCallbacks] = {-1, -1, -1};
};

// A component that can be switched off on its own (`enabled`).
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Shown in effect and enabled.
    bool isActiveAndEnabled() const;

protected:
    // Called when `enabled` flips while the object is shown.
    virtual void onEnabledChanged(bool enabled) {}

private:
    bool enabled_ = true;
};

}  // namespace eng
