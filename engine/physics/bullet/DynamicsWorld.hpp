// Bullet's discrete dynamics world, with a moving body's removal found by its place in the
// world's list of moving bodies rather than a search of that list, which cost a scan of every
// moving body per removal. The list changes exactly as Bullet's own removal changes it (the
// last one takes the removed one's place), so the order the world steps them in is the same.
#pragma once

#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace eng {

class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;

private:
    // Notes the body's place in the list in its user index 3, which nothing else uses.
    void noteSlot(btRigidBody* body, int sizeBefore);
};

}  // namespace eng
