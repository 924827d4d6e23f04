// Every runtime simulates with Bullet, behind the components' side of the world.
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/bullet/BulletWorld.hpp"

namespace eng {

std::unique_ptr<PhysicsWorld> makePhysicsWorld(ContactSink& contacts) {
    return std::make_unique<PhysicsScene>(contacts, std::make_unique<BulletWorld>());
}

}  // namespace eng
