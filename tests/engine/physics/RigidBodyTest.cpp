// Bodies and the scene kept in step: falling and resting, teleports, kinematic bodies
// following their transform, child colliders joining their parent's body, hidden objects
// leaving the world, centre of mass and the settings read from a scene file.
#include "PhysicsFixture.hpp"

#include <cmath>

#include "engine/core/Log.hpp"
#include "support/Expect.hpp"

namespace physics_test {
namespace {

// The tests build small scenes from JSON, run them in 0.02 s steps through the fixture and compare
// transforms and velocities with figures worked out by hand. ball() supplies the usual subject, a
// sphere of radius 0.5 and mass 1 whose extra keys are written over the RigidBody defaults, so a
// test can change the mass or add gravity, velocity or kinematic. On ground(), whose top is at y =
// 0, such a ball rests with its centre at 0.5, the height that recurs in the checks. Edits go
// through transforms, component fields or the active flag, and a later step has to carry them into
// the simulation.
json ball(const std::string& name, glm::vec3 at, json extra = json::object()) {
    json body = {{"type", "RigidBody"}, {"mass", 1}};
    for (auto& [k, v] : extra.items()) body[k] = v;
    return json{{"name", name},
                {"position", {at.x, at.y, at.z}},
                {"components", {body, {{"type", "SphereCollider"}, {"radius", 0.5}}}}};
}

TEST_F(PhysicsTest, SphereDroppedOnBoxComesToRestOnIt) {
    load(json::array({ground(), ball("Ball", {0, 3, 0})}));
    // Falling the 2.5 m to a centre height of 0.5 takes about 0.7 s, which leaves over two seconds
    // for the ball to settle before its speed is checked.
    seconds(3.0f);
    const glm::vec3 p = obj("/Ball").transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(comp<eng::RigidBody>("/Ball").velocity()), 0.05f);
}

TEST_F(PhysicsTest, FallFollowsGravityUntilItLands) {
    load(json::array({ground(), ball("Ball", {0, 10, 0})}));
    seconds(0.5f);
    // 25 steps of semi-implicit Euler: y = 10 - g dt^2 (1 + ... + 25).
    const float expected = 10.0f - 9.81f * 0.02f * 0.02f * (25.0f * 26.0f / 2.0f);
    // The steps sum to 325, so the fall is about 1.275 m and y about 8.725. The continuous
    // formula, half g t squared, gives 1.226 m; that is 0.05 off, five times the tolerance, so the
    // sum over steps is needed here.
    EXPECT_NEAR(obj("/Ball").transform().position().y, expected, 0.01f);
    EXPECT_NEAR(comp<eng::RigidBody>("/Ball").velocity().y, -9.81f * 0.5f, 0.01f);
}

TEST_F(PhysicsTest, GravityOffFloatsAndVelocityCarriesOn) {
    load(json::array({ball("Ball", {0, 5, 0}, {{"gravity", false}})}));
    // Set before the test runs a step of its own, so the speed must survive the body's entry into
    // the world. At 1 m/s for 50 steps x reaches 1, and y staying at 5 shows gravity is off.
    comp<eng::RigidBody>("/Ball").setVelocity({1, 0, 0});
    seconds(1.0f);
    test::expectVec(obj("/Ball").transform().position(), {1, 5, 0}, 1e-3f);
    test::expectVec(comp<eng::RigidBody>("/Ball").velocity(), {1, 0, 0}, 1e-4f);
}

TEST_F(PhysicsTest, VelocityFromTheSceneFileStartsTheBodyMoving) {
    load(json::array({ball("Ball", {0, 5, 0}, {{"gravity", false}, {"velocity", {0, 0, 2}}})}));
    seconds(1.0f);
    test::expectVec(obj("/Ball").transform().position(), {0, 5, 2}, 1e-3f);
}

TEST_F(PhysicsTest, ForcesAndImpulsesMoveTheBodyByTheirModes) {
    struct Case {
        eng::ForceMode mode;
        glm::vec3 push;
        float expectedSpeed;  // after one step, mass 2
    };
    // Mass 2 and a push of 10 give four different speeds, 0.1, 0.2, 5 and 10, so a mode that
    // forgets the mass or the time step cannot pass as another.
    const Case cases[] = {
        {eng::ForceMode::Force, {10, 0, 0}, 10.0f / 2.0f * 0.02f},
        {eng::ForceMode::Acceleration, {10, 0, 0}, 10.0f * 0.02f},
        {eng::ForceMode::Impulse, {10, 0, 0}, 10.0f / 2.0f},
        {eng::ForceMode::VelocityChange, {10, 0, 0}, 10.0f},
    };
    for (const Case& c : cases) {
        // load() builds a new runtime for each case, so no speed carries over from the case
        // before.
        load(json::array({ball("Ball", {0, 5, 0}, {{"gravity", false}, {"mass", 2}})}));
        steps(1);  // into the world
        comp<eng::RigidBody>("/Ball").addForce(c.push, c.mode);
        steps(1);
        EXPECT_NEAR(comp<eng::RigidBody>("/Ball").velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsTest, SettingTheTransformTeleportsADynamicBody) {
    load(json::array({ground(), ball("Ball", {0, 3, 0})}));
    seconds(2.0f);
    // The ball already rests at 0.5, so a height near 6 after the next step can come only from
    // this write.
    obj("/Ball").transform().setPosition({4, 6, -2});
    steps(1);
    const glm::vec3 p = obj("/Ball").transform().position();
    EXPECT_NEAR(p.x, 4.0f, 1e-3f);
    EXPECT_NEAR(p.z, -2.0f, 1e-3f);
    EXPECT_NEAR(p.y, 6.0f, 0.01f);  // and it falls from there
    // One step of falling from rest drops the ball about 0.004 m: inside the 0.01 allowed above,
    // yet enough to show that it is simulated from the new place and not pinned there.
    EXPECT_LT(p.y, 6.0f);
    seconds(2.0f);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    load(json::array({
        ground(),
        {{"name", "Pusher"},
         {"position", {-3, 0.5, 0}},
         {"components", {{{"type", "RigidBody"}, {"kinematic", true}}, {{"type", "BoxCollider"}}}}},
        ball("Ball", {0, 0.5, 0}),
    }));
    seconds(0.5f);
    // A hundred moves of 0.04 m, one per step, take the pusher from x = -3 to 1. Moving it in one
    // jump would skip the contact that shoves the ball.
    for (int i = 0; i < 100; ++i) {
        obj("/Pusher").transform().translate({0.04f, 0, 0}, true);
        steps(1);
    }
    // Gravity does not move it, its transform does; the ball was shoved ahead of it.
    test::expectVec(obj("/Pusher").transform().position(), {1, 0.5f, 0}, 1e-4f);
    test::expectVec(comp<eng::RigidBody>("/Pusher").worldCenterOfMass(), {1, 0.5f, 0}, 1e-4f);
    // The pusher's box is 1 m wide, so its face ends at 1.5 and a ball of radius 0.5 touching it
    // has its centre at 2.0; 1.9 leaves room for slight overlap.
    EXPECT_GT(obj("/Ball").transform().position().x, 1.9f);
}

TEST_F(PhysicsTest, MakingABodyKinematicStopsItAndReleasingItLetsItFall) {
    load(json::array({ball("Ball", {0, 10, 0})}));
    seconds(0.5f);
    comp<eng::RigidBody>("/Ball").kinematic = true;
    steps(1);
    // Read after a step, because the flag is a plain field and the body answers to it when the
    // simulation next runs.
    const float heldAt = obj("/Ball").transform().position().y;
    seconds(0.5f);
    EXPECT_FLOAT_EQ(obj("/Ball").transform().position().y, heldAt);
    EXPECT_EQ(comp<eng::RigidBody>("/Ball").velocity(), glm::vec3(0.0f));
    comp<eng::RigidBody>("/Ball").kinematic = false;
    seconds(0.5f);
    // From rest, half a second of falling covers about 1.28 m, so a released ball clears the 1 m
    // bound. The scene has no floor to stop it sooner.
    EXPECT_LT(obj("/Ball").transform().position().y, heldAt - 1.0f);
}

TEST_F(PhysicsTest, ChildCollidersJoinTheNearestParentBody) {
    // The body's own object has no collider; its child's box carries it, offset below.
    load(json::array({
        ground(),
        {{"name", "Crate"},
         {"position", {0, 3, 0}},
         {"components", {{{"type", "RigidBody"}, {"mass", 5}}}},
         {"children",
          {{{"name", "Hull"}, {"position", {0, -1, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}}}}}}},
    }));
    // The hull starts with its centre at 2 and its underside at 1.5, so the crate has 1.5 m to
    // fall, from 3 to 1.5.
    seconds(3.0f);
    // The hull rests on the floor (centre at 0.5), so the body's object sits 1 above it.
    EXPECT_NEAR(obj("/Crate/Hull").transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(obj("/Crate").transform().position().y, 1.5f, 0.02f);
    // It is one body, not a static box: the hull was never left hanging at y = 2.
    EXPECT_EQ(obj("/Crate/Hull").transform().localPosition(), glm::vec3(0, -1, 0));
}

// A kinematic machine with an arm part: its collider sits where the part is now.
json machine() {
    // The arm's box is 1 m high, so with the arm at y = 0 its top is at 0.5 and a ball lying on it
    // has its centre at 1.0. The tip hangs below the arm in the tree and so moves with it.
    return json{{"name", "Machine"},
                {"components", {{{"type", "RigidBody"}, {"kinematic", true}}}},
                {"children",
                 {{{"name", "Arm"},
                   {"position", {0, 0, 0}},
                   {"components", {{{"type", "BoxCollider"}, {"size", {2, 1, 2}}}}},
                   {"children",
                    {{{"name", "Tip"},
                      {"position", {0, 0, 0}},
                      {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}, {"trigger", true}}, {{"type", "Contacts"}}}}}}}}}}};
}

TEST_F(PhysicsTest, MovingPartsCarryTheirCollidersAndTriggers) {
    load(json::array({machine(), ball("Ball", {5, 3, 0}), ball("Probe", {-5, 0, 5}, {{"kinematic", true}})}));
    steps(1);
    // At its starting place the arm spans x from -1 to 1 and would miss the ball falling at x = 5.
    // There is no floor, so the ball stops only if the collider has moved with the part.
    obj("/Machine/Arm").transform().setLocalPosition({5, 0, 0});  // the joint swings the arm under the ball
    seconds(2.0f);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(obj("/Ball").transform().position().x, 5.0f, 0.01f);

    // Drops what was logged while the arm swung and the ball landed, so the enter counted below
    // belongs to the next step.
    takeLog();
    // The arm is at x = 5, so this local offset puts the tip at (-5, 0, 5), right on the probe,
    // which is kinematic and has not fallen.
    obj("/Machine/Arm/Tip").transform().setLocalPosition({-10, 0, 5});  // the tip reaches the probe
    steps(1);
    EXPECT_EQ(count(takeLog(), "Tip:enter:Probe"), 1);
}

TEST_F(PhysicsTest, DetachedPartBecomesStaticScenery) {
    load(json::array({machine(), ball("Ball", {0, 3, 0})}));
    steps(1);
    // Detaching makes the arm a root object, which is why its path is /Arm from here on.
    obj("/Machine/Arm").transform().detach();
    // A collider still tied to the machine's body would go with it, and the ball would drop
    // through the empty space.
    obj("/Machine").transform().setPosition({0, 0, 50});  // the machine drives off
    seconds(2.0f);
    // The arm stayed where it was detached, and it still holds the ball up.
    EXPECT_EQ(obj("/Arm").transform().position(), glm::vec3(0.0f));
    EXPECT_NEAR(obj("/Ball").transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, ABodyAddedAtRunTimeTakesTheCollidersBelowIt) {
    load(json::array({ground(),
                      {{"name", "Crate"},
                       {"position", {0, 3, 0}},
                       {"children", {{{"name", "Box"}, {"components", {{{"type", "BoxCollider"}}}}}}}}}));
    seconds(0.5f);
    EXPECT_EQ(obj("/Crate").transform().position().y, 3.0f);  // static scenery so far
    // The box's collider is already in the world as static scenery, and the new body above has to
    // take it over. If it did not, the crate would either fall through the floor without a shape
    // or be held up by its own box.
    obj("/Crate").addComponent<eng::RigidBody>().mass = 10.0f;
    seconds(2.0f);
    EXPECT_NEAR(obj("/Crate").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, HiddenObjectsLeaveTheWorldAndReturnWhenShown) {
    load(json::array({ground(), ball("Ball", {0, 0.5f, 0})}));
    seconds(1.0f);
    obj("/Ground").setActive(false);
    seconds(0.5f);
    // Half a second without the floor takes the ball from 0.5 to about -0.77.
    EXPECT_LT(obj("/Ball").transform().position().y, -0.5f);  // nothing to stand on

    // A hidden body stays where it is, and starts at rest where its transform is put.
    obj("/Ball").setActive(false);
    // The ball was falling at nearly 5 m/s when it was hidden. The exact comparison below allows
    // neither that speed nor gravity to move it while it is out of the world.
    obj("/Ball").transform().setPosition({0, 2, 0});
    seconds(1.0f);
    EXPECT_EQ(obj("/Ball").transform().position(), glm::vec3(0, 2, 0));
    // Floor and ball come back before the next step, so the ball has something to land on from its
    // new height of 2.
    obj("/Ground").setActive(true);
    obj("/Ball").setActive(true);
    seconds(2.0f);
    EXPECT_NEAR(obj("/Ball").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, DisabledColliderLetsThingsThrough) {
    load(json::array({ground(), ball("Ball", {0, 2, 0})}));
    // This switches off the component alone; the ground object itself stays active. In one second
    // the ball falls about 5 m, far past the 0.5 where the floor would have held it.
    comp<eng::BoxCollider>("/Ground").setEnabled(false);
    seconds(1.0f);
    EXPECT_LT(obj("/Ball").transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, CentreOfMassMovesTheBodyNotTheObject) {
    load(json::array({ball("Ball", {0, 5, 0}, {{"gravity", false}})}));
    steps(1);
    auto& body = comp<eng::RigidBody>("/Ball");
    // The centre goes 0.25 below the origin, so it is at 4.75 in the world while the object must
    // stay at 5. An offset applied to the object as well would shift what is seen.
    body.centerOfMass = {0, -0.25f, 0};
    steps(1);
    test::expectVec(obj("/Ball").transform().position(), {0, 5, 0}, 1e-5f);
    test::expectVec(body.worldCenterOfMass(), {0, 4.75f, 0}, 1e-5f);
    // Spinning about the new centre swings the object's origin around it: half a turn,
    // less what the angular damping (0.05 per second, applied each step) takes.
    body.setAngularVelocity({0, 0, 3.14159265f});
    seconds(1.0f);
    float angle = 0.0f;
    // Sums the turn of each step, with the speed damped before the step moves the body, so k
    // starts at 1. The total is about 3.06 rad rather than 3.14, which puts the origin near x =
    // -0.02, y = 4.50; ignoring the damping would miss x by some twenty times the tolerance.
    for (int k = 1; k <= 50; ++k) angle += 3.14159265f * std::pow(0.95f, 0.02f * k) * 0.02f;
    test::expectVec(obj("/Ball").transform().position(), {-0.25f * std::sin(angle), 4.75f + 0.25f * std::cos(angle), 0}, 1e-3f);
}

TEST_F(PhysicsTest, ScaledObjectsScaleTheirShapes) {
    load(json::array({
        {{"name", "Ground"},
         {"position", {0, -1, 0}},
         {"scale", {20, 2, 20}},
         {"components", {{{"type", "BoxCollider"}}}}},
        {{"name", "Ball"},
         {"position", {0, 4, 0}},
         {"scale", {2, 2, 2}},
         {"components", {{{"type", "RigidBody"}}, {{"type", "SphereCollider"}, {"radius", 0.5}}}}},
    }));
    seconds(3.0f);
    // The unit box scaled to a height of 2 around y = -1 has its top at 0, and the radius of 0.5
    // doubles to 1. With either scale ignored, the ball would come to rest lower.
    EXPECT_NEAR(obj("/Ball").transform().position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, SceneFilePropertiesReachTheComponents) {
    load(json::array({
        {{"name", "Truck"},
         {"components",
          {{{"type", "RigidBody"}, {"mass", 1500}, {"kinematic", true}, {"gravity", false}, {"centerOfMass", {0, -0.5, 0.2}}},
           {{"type", "BoxCollider"}, {"size", {2, 1, 4}}, {"center", {0, 0.5, 0}}, {"trigger", true}},
           {{"type", "SphereCollider"}, {"radius", 0.7}},
           {{"type", "WheelCollider"}, {"radius", 0.4}, {"suspensionDistance", 0.25}, {"center", {1, 0, 1}}}}}},
    }));
    // No step has been run, so these are the values as loading left them. All four components sit
    // on one object and are found by type.
    const auto& b = comp<eng::RigidBody>("/Truck");
    EXPECT_EQ(b.mass, 1500.0f);
    EXPECT_TRUE(b.kinematic);
    EXPECT_FALSE(b.gravity);
    EXPECT_EQ(b.centerOfMass, glm::vec3(0, -0.5f, 0.2f));
    const auto& box = comp<eng::BoxCollider>("/Truck");
    EXPECT_EQ(box.size, glm::vec3(2, 1, 4));
    EXPECT_EQ(box.center, glm::vec3(0, 0.5f, 0));
    EXPECT_TRUE(box.trigger);
    EXPECT_EQ(comp<eng::SphereCollider>("/Truck").radius, 0.7f);
    const auto& wheel = comp<eng::WheelCollider>("/Truck");
    EXPECT_EQ(wheel.radius, 0.4f);
    EXPECT_EQ(wheel.suspensionDistance, 0.25f);
    EXPECT_EQ(wheel.center, glm::vec3(1, 0, 1));
}

TEST_F(PhysicsTest, NonPositiveMassIsNamedInTheLogAndTheBodyStillSimulates) {
    // The capture must exist before the scene is loaded, or a message written during loading would
    // be missed.
    eng::LogCapture capture;
    load(json::array({ground(), ball("Ball", {0, 2, 0}, {{"mass", -3}})}));
    seconds(2.0f);
    EXPECT_TRUE(capture.contains("RigidBody on '/Ball': mass -3"));
    // Landing at 0.5 also shows that the bad mass did not turn the ball into a static body, which
    // would have stayed at 2.
    EXPECT_NEAR(obj("/Ball").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, NonFinitePoseIsNamedInTheLogAndTheBodyWaitsForASaneOne) {
    eng::LogCapture capture;
    load(json::array({ground(), ball("Ball", {0, 2, 0})}));
    seconds(0.2f);
    obj("/Ball").transform().setPosition({std::nanf(""), 1, 0});
    seconds(0.2f);
    EXPECT_TRUE(capture.contains("RigidBody on '/Ball': the transform is not a finite pose"));
    // A finite pose is enough to bring the body back. Its x of 1 differs from the starting 0, so
    // the landing place proves that the body resumed from this pose and not from an older one.
    obj("/Ball").transform().setPosition({1, 2, 0});
    seconds(2.0f);
    test::expectVec(obj("/Ball").transform().position(), {1, 0.5f, 0}, 0.02f);
}

TEST_F(PhysicsTest, RemovedBodyLeavesAtOnceAndItsHandlesTurnFalse) {
    load(json::array({ground(), ball("Ball", {0, 0.5f, 0}), ball("Other", {3, 0.5f, 0})}));
    seconds(0.5f);
    eng::Ref<eng::RigidBody> handle(&comp<eng::RigidBody>("/Ball"));
    rt->scene().remove(obj("/Ball"));
    seconds(0.5f);
    EXPECT_FALSE(handle);
    // resolvePath is called directly because obj() throws when a path is missing.
    EXPECT_EQ(rt->scene().resolvePath("/Ball"), nullptr);
    EXPECT_NEAR(obj("/Other").transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsTest, ABodysHandleKeptPastItsRemovalReachesNothingOnceItsSlotIsTaken) {
    load(json::array({ground(), ball("Ball", {0, 0.5f, 0})}));
    seconds(0.2f);
    const eng::BodyId old = comp<eng::RigidBody>("/Ball").physicsId();
    ASSERT_TRUE(old);
    rt->scene().remove(obj("/Ball"));
    // Completes the removal now, so that the old slot is free before the next body is made.
    rt->scene().flushRemovals();
    eng::SceneObject& next = rt->scene().createObject("Next");
    next.transform().setLocalPosition({3, 0.5f, 0});
    auto& body = next.addComponent<eng::RigidBody>();
    next.addComponent<eng::SphereCollider>().radius = 0.5f;
    // The test depends on this reuse: if the new body had another slot, the old handle would miss
    // it whatever its generation.
    ASSERT_EQ(body.physicsId().index, old.index);
    // If the generation were ignored, this would throw the new ball upwards at 20 m/s; resting on
    // the floor, it stays well under the limit of 1.
    world().bodies()->setVelocity(old, {0, 20, 0});
    steps(1);
    EXPECT_EQ(world().bodies()->velocity(old), glm::vec3(0.0f));
    EXPECT_LT(body.velocity().y, 1.0f);
}

TEST_F(PhysicsTest, RuntimeWithoutBulletLeavesBodiesInert) {
    rt = std::make_unique<eng::Runtime>(registry());
    // Physics has to go before the scene is loaded, so load() cannot be used here, nor steps(),
    // which counts the steps of a physics world.
    rt->setPhysics(nullptr);
    rt->scenes().addInline(0, "no-physics", scene(json::array({ball("Ball", {0, 2, 0})})));
    rt->loadSceneNow(0);
    // These 30 frames make 0.6 s, in which a simulated ball would fall about 1.8 m.
    for (int i = 0; i < 30; ++i) rt->frame(0.02f);
    EXPECT_EQ(rt->scene().resolvePath("/Ball")->transform().position(), glm::vec3(0, 2, 0));
    EXPECT_EQ(rt->scene().resolvePath("/Ball")->getComponent<eng::RigidBody>()->velocity(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace physics_test
