// Base of everything attached to a SceneObject: built-in data components and scripts.
// The lifecycle hooks let engine components (bodies, colliders, audio) keep their
// back ends in step without the scene knowing about them.
#pragma once

#include <string_view>

#include "engine/core/Object.hpp"

namespace eng {

class SceneObject;
class Transform;
class Runtime;
struct TypeInfo;

class Component : public Object {
public:
    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;
    const TypeInfo& typeInfo() const { return *type_; }
    std::string_view typeName() const;

    // --- lifecycle, called by the scene (never by scripts) ----------------------------
    // Once, after the component's fields are wired (end of a scene load, or addComponent).
    // The object may be shown or hidden at that moment: check object().activeInHierarchy().
    virtual void onAttached() {}
    // Whenever the object's shown-in-effect state changes after attachment.
    virtual void onShownChanged(bool shown) {}
    // Once, just before the component is destroyed (removal or scene unload).
    virtual void onDetaching() {}
    bool attached() const { return attached_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool attached_ = false;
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
