// Stops the path follower that drives in.
#include "game/levels/Vehiclestoper.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void Vehiclestoper::OnTriggerEnter(eng::Collider& other) {
    // Anything without a path follower passes and the stopper stays.
    if (stopPathFollower(other.object())) object().setActive(false);
}

void Vehiclestoper::reflect(eng::Reflector&) {}

}  // namespace game
