// Pickup spin.
#include "game/pickups/coinrotation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

// At 60 frames per second this makes 420 degrees, just over one turn.
void coinrotation::Update() { transform().rotate({0.0f, kDegreesPerFrame, 0.0f}); }

void coinrotation::reflect(eng::Reflector&) {}

}  // namespace game
