// A component that a wired object must carry, found or named in the error: the vehicle
// scripts switch parts on objects the scene hands them, so a missing part says which field's
// object lacks which type.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.hpp"

namespace game {

// `field` names where the object came from, e.g. "Frontbacktractor.Tractor".
template <class T>
T& requiredPart(const eng::SceneObject& o, std::string_view field) {
    if (T* t = o.getComponent<T>()) return *t;
    throw std::runtime_error(std::string(field) + " '" + o.path() + "' has no " + T::TypeName);
}

}  // namespace game
