// What the runtime asks of the physics back end. Rigid bodies and colliders register
// themselves with it through their component lifecycle hooks; scripts never see it.
#pragma once

#include <memory>

namespace eng {

class Runtime;

class PhysicsWorld {
public:
    virtual ~PhysicsWorld() = default;
    // Runtime, once per fixed step after every FixedUpdate: advance by dt, then deliver
    // trigger enter / stay / exit and collision enter to the scripts.
    virtual void step(float dt) = 0;
    // Runtime, when a scene is destroyed (bodies of persistent objects stay).
    virtual void sceneUnloaded() {}
};

// The Bullet world every Runtime creates for itself (engine/physics/bullet*).
std::unique_ptr<PhysicsWorld> makePhysicsWorld(Runtime& runtime);

}  // namespace eng
