// Trigger enter / stay / exit and collision enter: when they fire, to whom, and that
// callbacks which remove or hide either side finish safely.
#include "PhysicsFixture.hpp"

#include "engine/core/Log.hpp"

namespace physics_test {
namespace {

// A static trigger volume at the origin and a kinematic box waiting at x = -5.
json triggerScene(json zoneScript = {{"type", "Contacts"}}, json moverScript = {{"type", "Contacts"}}) {
    // The zone spans -1 to 1 on each axis and the mover's box reaches 0.5 from its centre, so they
    // overlap once the mover's x is within 1.5 of zero. At x = -5 the gap between faces is 3.5.
    // Zone is listed first, and the logs below expect its callback before the mover's.
    return json::array({
        {{"name", "Zone"},
         {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"trigger", true}}, zoneScript}}},
        {{"name", "Mover"},
         {"position", {-5, 0, 0}},
         {"components", {{{"type", "RigidBody"}, {"kinematic", true}}, {{"type", "BoxCollider"}}, moverScript}}},
    });
}

TEST_F(PhysicsTest, KinematicBodyInATriggerGetsEnterThenStayEachStepThenExit) {
    load(triggerScene());
    steps(2);
    EXPECT_TRUE(takeLog().empty());

    obj("/Mover").transform().setPosition({0, 0, 0});
    steps(1);
    // The whole log is compared, so the step that begins the overlap must give an enter to each
    // side and no stay yet.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone:enter:Mover", "Mover:enter:Zone"}));
    steps(5);
    const auto stays = takeLog();
    EXPECT_EQ(count(stays, "Zone:stay:Mover"), 5);
    EXPECT_EQ(count(stays, "Mover:stay:Zone"), 5);
    // Five stays for each of two sides make ten, which leaves no room for a repeated enter or an
    // early exit.
    EXPECT_EQ(stays.size(), 10u);

    obj("/Mover").transform().setPosition({5, 0, 0});
    steps(1);
    // The step that finds the pair apart reports the exit alone, without a last stay.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone:exit:Mover", "Mover:exit:Zone"}));
    steps(3);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(PhysicsTest, TriggerNeedsOverlapNotMereProximity) {
    load(triggerScene());
    // Faces 1 cm apart: near enough for Bullet to keep a contact point, but not inside.
    obj("/Mover").transform().setPosition({-1.51f, 0, 0});
    steps(3);
    EXPECT_TRUE(takeLog().empty());
    // The mover's right face is now at -1.45 + 0.5 = -0.95, which is 5 cm inside the zone's face
    // at -1.
    obj("/Mover").transform().setPosition({-1.45f, 0, 0});
    steps(1);
    EXPECT_EQ(count(takeLog(), "Zone:enter:Mover"), 1);
}

TEST_F(PhysicsTest, StaticTriggerAndStaticColliderNeverReport) {
    // Neither object is given a position, so the two boxes overlap from the start. With no
    // RigidBody on either side, even a lasting overlap stays silent.
    load(json::array({
        {{"name", "Zone"}, {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"trigger", true}}, {{"type", "Contacts"}}}}},
        {{"name", "Rock"}, {"components", {{{"type", "BoxCollider"}}, {{"type", "Contacts"}}}}},
    }));
    steps(5);
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(PhysicsTest, TriggerOnAChildReportsToItsObjectAndToItsBodysObject) {
    // A bucket-like trigger under a moving vehicle body enters a static mud volume.
    load(json::array({
        {{"name", "Mud"}, {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}}, {{"type", "Contacts"}}}}},
        {{"name", "Vehicle"},
         {"position", {-6, 0, 0}},
         {"components", {{{"type", "RigidBody"}, {"kinematic", true}}, {{"type", "Contacts"}}}},
         {"children",
          {{{"name", "Bucket"},
            {"position", {2, 0, 0}},
            {"components", {{{"type", "SphereCollider"}, {"radius", 0.5}, {"trigger", true}}, {{"type", "Contacts"}}}}}}}},
    }));
    steps(1);
    // The bucket sits 2 along x from the vehicle: it was at -6 + 2 = -4, clear of the mud's face
    // at -1, and is now at -2 + 2 = 0.
    obj("/Vehicle").transform().setPosition({-2, 0, 0});  // bucket now at the origin
    steps(1);
    const auto log = takeLog();
    EXPECT_EQ(count(log, "Mud:enter:Bucket"), 1);
    EXPECT_EQ(count(log, "Bucket:enter:Mud"), 1);
    EXPECT_EQ(count(log, "Vehicle:enter:Mud"), 1);
    // Three entries and no more: the vehicle hears of the mud through its child's trigger, but the
    // mud hears only of the bucket, not of the vehicle as well.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(PhysicsTest, TriggerDoesNotReportTheBodyItRidesOn) {
    load(json::array({
        ground(),
        {{"name", "Truck"},
         {"position", {0, 1, 0}},
         {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}, {{"type", "Contacts"}}}},
         {"children",
          {{{"name", "Bed"},
            {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"trigger", true}}, {{"type", "Contacts"}}}}}}}},
    }));
    seconds(1.0f);
    const auto log = takeLog();
    // The bed's 2 m cube encloses the truck's own box all the time, so these two would report at
    // once if sharing a body did not rule the pair out.
    EXPECT_EQ(count(log, "Bed:enter:Truck"), 0);
    EXPECT_EQ(count(log, "Truck:enter:Bed"), 0);
    EXPECT_EQ(count(log, "Bed:enter:Ground"), 1);  // it does see the floor it reaches into
}

TEST_F(PhysicsTest, CollisionEnterFiresOncePerContactBegin) {
    load(json::array({
        {{"name", "Ground"}, {"position", {0, -0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}, {{"type", "Contacts"}}}}},
        {{"name", "Ball"},
         {"position", {0, 2, 0}},
         {"components", {{{"type", "RigidBody"}}, {{"type", "SphereCollider"}, {"radius", 0.5}}, {{"type", "Contacts"}}}}},
    }));
    // The ball's centre drops from 2 to rest at 0.5 above the floor's top at 0. The long rest
    // afterwards shows that a lasting contact does not fire again.
    seconds(3.0f);  // falls, lands, rests: one contact
    auto log = takeLog();
    EXPECT_EQ(count(log, "Ball:collision:Ground"), 1);
    EXPECT_EQ(count(log, "Ground:collision:Ball"), 1);
    EXPECT_EQ(log.size(), 2u);

    // Lifting the ball ends the first contact without any callback of its own, so the next landing
    // counts as a new beginning.
    obj("/Ball").transform().setPosition({0, 2, 0});  // up again: a second contact begins
    seconds(2.0f);
    log = takeLog();
    EXPECT_EQ(count(log, "Ball:collision:Ground"), 1);
    EXPECT_EQ(count(log, "Ground:collision:Ball"), 1);
}

TEST_F(PhysicsTest, CallbacksReachOnlyStartedShownEnabledScripts) {
    load(triggerScene());
    auto& zoneScript = comp<Contacts>("/Zone");
    // Only the script is switched off; the zone's collider stays in the world, so the pair still
    // begins and the mover still hears its enter.
    zoneScript.setEnabled(false);
    obj("/Mover").transform().setPosition({0, 0, 0});
    steps(1);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"Mover:enter:Zone"});
    zoneScript.setEnabled(true);
    steps(1);
    // The pair began while this script was off. Once enabled again it joins at the current stage,
    // with a stay.
    EXPECT_EQ(count(takeLog(), "Zone:stay:Mover"), 1);
}

TEST_F(PhysicsTest, HidingABodyInsideATriggerEndsItsStayWithAnExit) {
    load(triggerScene());
    obj("/Mover").transform().setPosition({0, 0, 0});
    steps(2);
    // Discards the enter and stay callbacks, so the next log holds only what hiding causes.
    takeLog();
    obj("/Mover").setActive(false);
    steps(1);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"Zone:exit:Mover"});  // hidden scripts hear nothing
    obj("/Mover").setActive(true);
    steps(1);
    // Showing the body again starts a new overlap: both sides get an enter, not a continued stay.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone:enter:Mover", "Mover:enter:Zone"}));
}

TEST_F(PhysicsTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    // The capture has to exist before the step that throws, or the error line would be missed.
    eng::LogCapture capture;
    load(triggerScene({{"type", "Contacts"}, {"onEnter", "throw"}}));
    obj("/Mover").transform().setPosition({0, 0, 0});
    steps(1);
    // The zone's entry is in the log even though its callback throws, and the mover's callback,
    // which comes second, still runs.
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"Zone:enter:Mover", "Mover:enter:Zone"}));
    EXPECT_TRUE(capture.contains("ScriptError in Contacts on '/Zone': callback failed on purpose"));
}

// --- removing and hiding from inside callbacks ----------------------------------------------

struct RemovalCase {
    const char* name;
    // This and the next two fields are handed to the Contacts scripts as their onEnter and onStay
    // settings, and choose what a script does to itself or to the other side.
    const char* zoneEnter;
    const char* zoneStay;
    const char* moverEnter;
    const char* gone;  // the object that must be gone at the end, or "" for none
    // Compared entry by entry, so the order matters and any extra callback fails the case.
    std::vector<std::string> expected;  // the whole callback log
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class RemovalInCallbacks : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalInCallbacks, FinishesSafelyAndTheRemovedSideHearsNoMore) {
    const RemovalCase& c = GetParam();
    load(triggerScene({{"type", "Contacts"}, {"onEnter", c.zoneEnter}, {"onStay", c.zoneStay}},
                      {{"type", "Contacts"}, {"onEnter", c.moverEnter}}));
    obj("/Mover").transform().setPosition({0, 0, 0});
    // Five steps in one frame: whatever a callback removes must be out of the very next one.
    rt->frame(0.1f);
    // The second frame shows that nothing is reported late, after the frame in which the removal
    // or hiding took place.
    rt->frame(0.1f);
    EXPECT_EQ(takeLog(), c.expected);
    if (*c.gone) {
        EXPECT_EQ(rt->scene().resolvePath(c.gone), nullptr);
    }
}

// The zone's callback runs first, so a removal there also cancels the mover's enter for the same
// pair, while a removal by the mover comes after both enters. A removed side causes no exit; a
// hidden one gives an exit to the side still shown.
INSTANTIATE_TEST_SUITE_P(
    Physics, RemovalInCallbacks,
    ::testing::Values(
        // The volume removes itself on enter: the mover's enter in that same step still
        // reaches it, nothing after.
        RemovalCase{"ZoneRemovesItself", "removeSelf", "", "", "/Zone", {"Zone:enter:Mover"}},
        RemovalCase{"ZoneRemovesTheMover", "removeOther", "", "", "/Mover", {"Zone:enter:Mover"}},
        RemovalCase{"MoverRemovesItself", "", "", "removeSelf", "/Mover", {"Zone:enter:Mover", "Mover:enter:Zone"}},
        RemovalCase{"MoverRemovesTheZone", "", "", "removeOther", "/Zone", {"Zone:enter:Mover", "Mover:enter:Zone"}},
        RemovalCase{"ZoneRemovesTheMoverOnStay", "", "removeOther", "", "/Mover",
                    {"Zone:enter:Mover", "Mover:enter:Zone", "Zone:stay:Mover"}},
        // Hiding is not removing: the hidden side leaves the world, the other hears it go.
        RemovalCase{"ZoneHidesTheMover", "hideOther", "", "", "",
                    {"Zone:enter:Mover", "Zone:exit:Mover"}},
        RemovalCase{"ZoneHidesItself", "hideSelf", "", "", "",
                    {"Zone:enter:Mover", "Mover:enter:Zone", "Mover:exit:Zone"}}),
    [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

// Both scripts would remove the other, so whichever is called first decides who survives. The
// ground is called first.
TEST_F(PhysicsTest, RemovingBothSidesOfACollisionInsideItsCallbacks) {
    load(json::array({
        {{"name", "Ground"},
         {"position", {0, -0.5, 0}},
         {"components", {{{"type", "BoxCollider"}, {"size", {20, 1, 20}}}, {{"type", "Contacts"}, {"onCollision", "removeOther"}}}}},
        {{"name", "Ball"},
         {"position", {0, 1, 0}},
         {"components",
          {{{"type", "RigidBody"}}, {{"type", "SphereCollider"}, {"radius", 0.5}}, {{"type", "Contacts"}, {"onCollision", "removeOther"}}}}},
    }));
    // The ball has only half a metre to fall, so most of this second passes after the landing and
    // would show any later callback.
    for (int i = 0; i < 10; ++i) rt->frame(0.1f);
    // The ground's callback removed the ball; the ball, gone, heard nothing.
    EXPECT_EQ(takeLog(), std::vector<std::string>{"Ground:collision:Ball"});
    EXPECT_EQ(rt->scene().resolvePath("/Ball"), nullptr);
    EXPECT_NE(rt->scene().resolvePath("/Ground"), nullptr);
}

TEST_F(PhysicsTest, RemovingSomeOfManyTouchingCollidersEndsOnlyTheirPairsSilently) {
    // The zone reaches from -20 to 20 and the movers stand at -16, -13 and so on up to 17. All
    // twelve are inside, with 2 m between neighbouring boxes. Only the zone has a script, so each
    // pair logs one line per step.
    json objects = json::array({{{"name", "Zone"},
                                 {"components", {{{"type", "BoxCollider"}, {"size", {40, 2, 2}}, {"trigger", true}}, {{"type", "Contacts"}}}}}});
    for (int i = 0; i < 12; ++i)
        objects.push_back({{"name", "Mover" + std::to_string(i)},
                           {"position", {3 * i - 16, 0, 0}},
                           {"components", {{{"type", "RigidBody"}, {"kinematic", true}}, {{"type", "BoxCollider"}}}}});
    load(objects);
    steps(1);
    EXPECT_EQ(takeLog().size(), 12u);
    // Takes out movers 0, 3, 6 and 9, which leaves eight pairs.
    for (int i = 0; i < 12; i += 3) rt->scene().remove(obj("/Mover" + std::to_string(i)));
    // Carries the removals out now, so that both of the following steps run without the four
    // movers.
    rt->scene().flushRemovals();
    steps(2);
    const auto log = takeLog();
    for (int i = 0; i < 12; ++i) {
        const std::string mover = "Mover" + std::to_string(i);
        EXPECT_EQ(count(log, "Zone:stay:" + mover), i % 3 ? 2 : 0) << mover;
    }
    // Eight movers over two steps give 16 stays. The exact total also rules out exits for the four
    // that were removed.
    EXPECT_EQ(log.size(), 16u) << "only the stays of the eight left";
}

TEST_F(PhysicsTest, UnloadingTheSceneWhileBodiesTouchIsClean) {
    load(triggerScene());
    obj("/Mover").transform().setPosition({0, 0, 0});
    steps(2);
    // The next scene has the same layout with its mover back at x = -5, outside the zone. A
    // callback after the load could therefore only come from the old pair.
    rt->scenes().addInline(1, "next", scene(triggerScene()));
    rt->loadSceneNow(1);
    // Drops what the first scene logged, including anything from the load itself; only the steps
    // after it are checked for silence.
    takeLog();
    steps(2);
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(world().stepCount() > 0, true);
}

// What a debug view draws: the pairs touching after the last step, with a point where they
// meet; a trigger's overlap is marked as one, a pair that parts is gone, a removed side too.
TEST_F(PhysicsTest, ThePairsTouchingAfterAStepAreListedWithWhereTheyMeet) {
    // The zone's cube reaches from y = -1 to 2 and so cuts into the floor too, but neither of
    // those has a body. That leaves two pairs, both with the crate.
    load(json::array({ground(),
                      {{"name", "Crate"}, {"position", {2, 0.5, 0}}, {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}}}},
                      {{"name", "Zone"}, {"position", {2, 0.5, 0}}, {"components", {{{"type", "BoxCollider"}, {"size", {3, 3, 3}}, {"trigger", true}}}}}}));
    seconds(0.5f);
    auto touching = world().touching();
    ASSERT_EQ(touching.size(), 2u);
    bool ground = false, zone = false;
    for (const eng::TouchingPair& t : touching) {
        const std::string a = t.a->object().name(), b = t.b->object().name();
        if (t.trigger) {
            zone = true;
            // The trigger pair is accepted in either order, whereas the solid pair below must list
            // the ground first.
            EXPECT_TRUE((a == "Crate" && b == "Zone") || (a == "Zone" && b == "Crate")) << a << " " << b;
        } else {
            ground = true;
            EXPECT_EQ(a, "Ground");
            EXPECT_EQ(b, "Crate");
            EXPECT_NEAR(t.point.y, 0.0f, 0.05f) << "they meet on the floor's top face";
            // The contact point may lie anywhere under the crate's 1 m base, hence the half width
            // of 0.5 plus a centimetre.
            EXPECT_NEAR(t.point.x, 2.0f, 0.51f) << "under the crate";
        }
    }
    EXPECT_TRUE(ground && zone);

    obj("/Crate").transform().setPosition({2, 5, 0});
    // At y = 5 the crate's underside is at 4.5, well above the zone's top at 2.
    steps(1);
    EXPECT_TRUE(world().touching().empty()) << "lifted clear of both";
    obj("/Crate").transform().setPosition({2, 0.5, 0});
    steps(2);
    ASSERT_FALSE(world().touching().empty());
    rt->scene().remove(obj("/Crate"));
    // A frame of zero length lets the removal take effect without simulated time passing, so the
    // pairs have to go with the collider and not through the boxes moving apart.
    rt->frame(0.0f);
    EXPECT_TRUE(world().touching().empty()) << "a removed collider's pairs are not drawn";
}

}  // namespace
}  // namespace physics_test
