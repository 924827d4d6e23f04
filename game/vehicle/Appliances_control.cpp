// The vehicle panel's reflection table.
#include "game/vehicle/Appliances_control.hpp"

#include "engine/scene/Reflector.hpp"

namespace game {

void Appliances_control::reflect(eng::Reflector& r) { r.field("Tractor_C_Bool", &Appliances_control::Tractor_C_Bool); }

}  // namespace game
