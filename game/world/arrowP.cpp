// Detach on start.
#include "game/world/arrowP.hpp"

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void arrowP::Start() { transform().detach(); }

void arrowP::reflect(eng::Reflector&) {}

}  // namespace game
