/*
 * Start schedules Off by its name, the one reflect registers, and Off deactivates the script's own
 * object.
 */
#include "game/vehicle/CamOff.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void CamOff::Start() { schedule("Off", 8.0f); }

void CamOff::Off() { object().setActive(false); }

void CamOff::reflect(eng::Reflector& r) { r.op("Off", &CamOff::Off); }

}  // namespace game
