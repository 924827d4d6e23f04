// Until the Bullet back end lands, a runtime runs without physics.
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

std::unique_ptr<PhysicsWorld> makePhysicsWorld(Runtime&) { return nullptr; }

}  // namespace eng
