// Every runtime simulates with Bullet.
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

std::unique_ptr<PhysicsWorld> makePhysicsWorld(ContactSink& contacts) { return std::make_unique<BulletWorld>(contacts); }

}  // namespace eng
