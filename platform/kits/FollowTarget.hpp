// The object a kit component follows: a wired target, or a source the game installs that
// names the target afresh every frame (the gameplay controller's present vehicle).
#pragma once

#include <functional>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"

namespace platform {

struct FollowTarget {
    using Source = std::function<eng::SceneObject*()>;

    eng::Ref<eng::SceneObject> target;  // scene-wired; used while no source is installed
    Source source;

    // The object to follow this frame, or nullptr.
    eng::SceneObject* current() const { return source ? source() : target.get(); }
};

}  // namespace platform
