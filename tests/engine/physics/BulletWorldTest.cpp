// The Bullet back end on its own, driven by handles and plain data as the components' side
// drives it: no scene, no component, and the contacts come back by handle.
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/bullet/BulletWorld.hpp"

namespace {

using eng::ColliderHome;
using eng::ContactKind;

constexpr float kDt = 0.02f;
const glm::quat kUpright{1.0f, 0.0f, 0.0f, 0.0f};

struct Scenery {
    eng::BulletWorld world;
    eng::ColliderId ground, zone, ball;
    eng::BodyId body;

    // A floor at y = 0, a trigger volume above it, and a ball on a dynamic body dropped
    // through the volume onto the floor. The ball is created last: it sorts after the others.
    Scenery() {
        ground = world.createCollider(eng::ColliderShape::Box);
        world.setShape(ground, {10, 0.5f, 10});
        world.enterHome(ground, ColliderHome::Static, {});
        world.placeOwn(ground, {0, -0.5f, 0}, kUpright, false);

        zone = world.createCollider(eng::ColliderShape::Box);
        world.setShape(zone, {2, 1, 2});
        world.enterHome(zone, ColliderHome::Trigger, {});
        world.placeOwn(zone, {0, 3, 0}, kUpright, false);

        body = world.createBody(eng::BodySettings{}, glm::vec3(0.0f), glm::vec3(0.0f));
        world.setBodyShown(body, true);
        world.placeBody(body, {0, 6, 0}, kUpright);
        ball = world.createCollider(eng::ColliderShape::Sphere);
        world.setColliderBody(ball, body);
        world.setShape(ball, {0.5f, 0, 0});
        world.enterHome(ball, ColliderHome::Compound, body);
        world.placeInBody(ball, {0, 0, 0}, kUpright, true);
    }

    // Every callback of `steps` steps, in order.
    std::vector<eng::ContactEvent> run(int steps) {
        std::vector<eng::ContactEvent> all;
        for (int i = 0; i < steps; ++i) {
            world.step(kDt);
            all.insert(all.end(), world.contacts().begin(), world.contacts().end());
        }
        return all;
    }
};

int count(const std::vector<eng::ContactEvent>& events, ContactKind kind) {
    int n = 0;
    for (const auto& e : events) n += e.kind == kind;
    return n;
}

TEST(BulletWorld, ContactsComeBackByHandleLowerCreationFirst) {
    Scenery s;
    const auto events = s.run(150);
    ASSERT_EQ(count(events, ContactKind::TriggerEnter), 1);
    ASSERT_EQ(count(events, ContactKind::TriggerExit), 1);
    ASSERT_EQ(count(events, ContactKind::CollisionEnter), 1);
    for (const auto& e : events) {
        EXPECT_EQ(e.b, s.ball);  // created last
        EXPECT_EQ(e.bodyB, s.body);
        EXPECT_FALSE(e.bodyA);  // static on the other side
        EXPECT_EQ(e.a, e.kind == ContactKind::CollisionEnter ? s.ground : s.zone);
    }
    EXPECT_NEAR(s.world.worldCenterOfMass(s.body).y, 0.5f, 0.05f);
}

TEST(BulletWorld, MovedBodiesAreReportedByHandle) {
    Scenery s;
    s.world.step(kDt);
    ASSERT_EQ(s.world.movedBodies().size(), 1u);
    EXPECT_EQ(s.world.movedBodies().front().body, s.body);
    EXPECT_LT(s.world.movedBodies().front().position.y, 6.0f);
}

TEST(BulletWorld, AHandleKeptPastItsBodyReachesNothing) {
    Scenery s;
    s.world.step(kDt);
    s.world.bodyGoing(s.body);
    s.world.leaveHome(s.ball);
    s.world.destroyBody(s.body);
    const eng::BodyId next = s.world.createBody(eng::BodySettings{}, glm::vec3(0, 5, 0), glm::vec3(0.0f));
    ASSERT_EQ(next.index, s.body.index);
    s.world.setVelocity(s.body, glm::vec3(100, 0, 0));  // the old handle: ignored
    EXPECT_EQ(s.world.velocity(s.body), glm::vec3(0.0f));
    EXPECT_EQ(s.world.velocity(next), glm::vec3(0, 5, 0));
    EXPECT_FALSE(s.world.bodyInWorld(s.body));
}

TEST(BulletWorld, TheSameWorldBuiltTwiceReportsTheSameCallbacks) {
    Scenery one, two;
    const auto a = one.run(150), b = two.run(150);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].a, b[i].a);
        EXPECT_EQ(a[i].b, b[i].b);
    }
}

}  // namespace
