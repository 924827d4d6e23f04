/*
 * Reaches a component's surroundings through its owning object and scene, and runs the enabled
 * switch of Behaviour.
 */
#include "engine/core/Component.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/SceneHost.hpp"

namespace eng {

Transform& Component::transform() const { return object_->transform(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }
SceneHost& Component::host() const { return object_->scene().host(); }
std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "Component"; }

void Behaviour::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is stored first, so the hook sees the new state; before attachment or under a
    // hidden object it flips silently.
    if (attached() && object().activeInHierarchy()) onEnabledChanged(enabled);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

}  // namespace eng
