// Inert marker.
#include "game/world/arrowoff.hpp"

#include "engine/scene/Reflector.hpp"

namespace game {

void arrowoff::reflect(eng::Reflector&) {}

}  // namespace game
