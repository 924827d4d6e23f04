/*
 * Schedules one detach of its own transform by name; that name has to match the op registered in
 * reflect.
 */
#include "game/vehicle/FollowCameraDetach.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void FollowCameraDetach::Start() { schedule("DeAttachCar", 0.1f); }

void FollowCameraDetach::DeAttachCar() { transform().detach(); }

void FollowCameraDetach::reflect(eng::Reflector& r) { r.op("DeAttachCar", &FollowCameraDetach::DeAttachCar); }

}  // namespace game
