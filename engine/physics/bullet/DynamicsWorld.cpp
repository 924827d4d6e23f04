/*
 * Keeps each non-static body's list index in its user index 3, set on add, so removal swaps it out
 * directly.
 */
#include "engine/physics/bullet/DynamicsWorld.hpp"

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace eng {

void DynamicsWorld::noteSlot(btRigidBody* body, int sizeBefore) {
    // Bullet appends, so growth from 3 to 4 means slot 3; a static body leaves the size unchanged
    // and gets -1.
    body->setUserIndex3(m_nonStaticRigidBodies.size() > sizeBefore ? sizeBefore : -1);
}

void DynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    noteSlot(body, before);
}

void DynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    noteSlot(body, before);
}

void DynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int at = body->getUserIndex3();
    if (at < 0 || at >= m_nonStaticRigidBodies.size() || m_nonStaticRigidBodies[at] != body) {
        // Not in the list, or moved there by someone else: Bullet's own search.
        btDiscreteDynamicsWorld::removeRigidBody(body);
        body->setUserIndex3(-1);
        return;
    }
    const int last = m_nonStaticRigidBodies.size() - 1;
    m_nonStaticRigidBodies.swap(at, last);
    // Must precede the reset to -1 below: when the removed body is itself last, this line writes
    // to that same body.
    m_nonStaticRigidBodies[at]->setUserIndex3(at);
    m_nonStaticRigidBodies.pop_back();
    body->setUserIndex3(-1);
    // Called on the collision world directly, because the dynamics world's removal would search
    // the list again.
    btCollisionWorld::removeCollisionObject(body);
}

}  // namespace eng
