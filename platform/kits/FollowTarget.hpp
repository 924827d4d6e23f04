// The object a kit component follows: its scene-wired `target`, unless the game installs a
// source that names the target afresh every frame (the gameplay controller's present vehicle).
#pragma once

#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace platform {

using TargetSource = std::function<eng::SceneObject*()>;

// The object to follow this frame, or nullptr.
inline eng::SceneObject* followed(const eng::Ref<eng::SceneObject>& target, const TargetSource& source) {
    return source ? source() : target.get();
}

}  // namespace platform
