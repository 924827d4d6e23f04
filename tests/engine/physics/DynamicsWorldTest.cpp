// Our dynamics world removes a moving body by its noted place instead of Bullet's search;
// through a long mix of additions and removals its list of moving bodies, and the world's
// objects, must stay in exactly the order Bullet's own removal leaves them in, since that is
// the order bodies are stepped in.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/DynamicsWorld.hpp"

namespace {

struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
};

std::vector<int> order(const btAlignedObjectArray<btRigidBody*>& bodies) {
    std::vector<int> out;
    for (int i = 0; i < bodies.size(); ++i) out.push_back(bodies[i]->getUserIndex());
    return out;
}
std::vector<int> order(const btCollisionObjectArray& objects) {
    std::vector<int> out;
    for (int i = 0; i < objects.size(); ++i) out.push_back(objects[i]->getUserIndex());
    return out;
}

}  // namespace

TEST(DynamicsWorld, RemovalLeavesTheOrderBulletsOwnRemovalLeaves) {
    World ours, theirs;
    ours.world = std::make_unique<eng::DynamicsWorld>(&ours.dispatcher, &ours.broadphase, &ours.solver, &ours.config);
    theirs.world = std::make_unique<btDiscreteDynamicsWorld>(&theirs.dispatcher, &theirs.broadphase, &theirs.solver, &theirs.config);
    btSphereShape sphere(0.5f);
    constexpr int kBodies = 80;
    // Every fifth body is static (mass 0), so not in the list of moving bodies at all.
    auto makeBodies = [&] {
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < kBodies; ++i) {
            const float mass = i % 5 == 0 ? 0.0f : 1.0f;
            bodies.push_back(std::make_unique<btRigidBody>(mass, nullptr, &sphere));
            bodies.back()->setUserIndex(i);
        }
        return bodies;
    };
    auto a = makeBodies(), b = makeBodies();
    std::vector<bool> in(kBodies, false);
    std::mt19937 random(11);
    for (int step = 0; step < 2000; ++step) {
        const int i = static_cast<int>(random() % kBodies);
        if (in[i]) {
            ours.world->removeRigidBody(a[i].get());
            theirs.world->removeRigidBody(b[i].get());
        } else if (step % 3) {
            ours.world->addRigidBody(a[i].get());
            theirs.world->addRigidBody(b[i].get());
        } else {
            ours.world->addRigidBody(a[i].get(), 1, -1);
            theirs.world->addRigidBody(b[i].get(), 1, -1);
        }
        in[i] = !in[i];
        ASSERT_EQ(order(ours.world->getNonStaticRigidBodies()), order(theirs.world->getNonStaticRigidBodies())) << "step " << step;
        ASSERT_EQ(order(ours.world->getCollisionObjectArray()), order(theirs.world->getCollisionObjectArray())) << "step " << step;
    }
    for (int i = 0; i < kBodies; ++i)
        if (in[i]) {
            ours.world->removeRigidBody(a[i].get());
            theirs.world->removeRigidBody(b[i].get());
        }
    EXPECT_EQ(ours.world->getNonStaticRigidBodies().size(), 0);
}
