// Freezes this object's body when a counting target touches it.
#include "game/levels/My.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/levels/LevelSteps.hpp"

namespace game {

void My::OnTriggerEnter(eng::Collider& other) {
    if (tagged(other, "Gamecomplete")) setKinematic(object(), true);
}

void My::reflect(eng::Reflector&) {}

}  // namespace game
