/*
 * Exposes the component's single scene reference to the reflector.
 */
#include "game/vehicle/braking.hpp"

#include "engine/scene/Reflector.hpp"

namespace game {

void braking::reflect(eng::Reflector& r) { r.field("V1", &braking::V1); }

}  // namespace game
