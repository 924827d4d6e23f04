/*
 * Yaws its object by a constant 0.45 degrees each Update, 27 a second at 60 frames.
 */
#include "game/vehicle/vehiclerotation.hpp"

#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void vehiclerotation::Update() { transform().rotate({0.0f, kDegreesPerFrame, 0.0f}); }

void vehiclerotation::reflect(eng::Reflector&) {}

}  // namespace game
