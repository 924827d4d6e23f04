// The pause panel's Recover: which poses count as safe, how often they are taken, that the
// driven machine goes back upright to the last safe one, standing still, and that the game
// then resumes as from Resume; the key clicks the button only while the button is shown.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "GameplayFixture.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/RigidBody.hpp"
#include "game/gameplay/Recovery.hpp"

using game::GameController;
using game::Recovery;

namespace gameplaytest {
namespace {

// The fixture's scene with a 100 m site whose top face is at y = 0, a Recover button on the
// pause panel (P3) and the truck as a floating body, so poses stay where a test puts them.
json recoveryScene() {
    json scene = gameplayScene();
    json& objects = scene["objects"];
    objects[0]["components"].push_back(
        {{"type", "Recovery"}, {"Site", "/Ground"}, {"RecoverButton", "/Panels/P3/Recover"}, {"Key", "U"}, {"MaxTilt", 30}});
    objects.push_back({{"name", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {100, 1, 100}}}}}});
    const json click = {{"target", "/GC"}, {"script", "Recovery"}, {"op", "Recover"}};
    const json button = {{"type", "Button"}, {"onClick", json::array({click})}};
    for (json& o : objects) {
        if (o["name"] == "Truck") o["components"] = json::array({{{"type", "RigidBody"}, {"gravity", false}}});
        if (o["name"] == "Panels") o["children"][3]["children"] = json::array({node("Recover", true, json::array({button}))});
    }
    return scene;
}

class Recover : public Gameplay {
protected:
    void SetUp() override {
        boot(recoveryScene());
        frames(1);
        gc().StartGame();
        frames(1);
    }
    Recovery& recovery() { return *runtime->scene().componentsOfType<Recovery>().at(0); }
    eng::Transform& truck() { return at("/Truck").transform(); }
    void drive(const std::string& path = "/Truck") { gc().Presentvahicle = &at(path); }
    void place(const glm::vec3& p, const glm::vec3& euler = {0, 0, 0}) { truck().setPositionAndRotation(p, eng::math::fromEuler(euler)); }
    void pauseAndRecover() {
        gc().Pause();
        recovery().Recover();
    }
    static void expectUpright(const eng::Transform& t, float heading) {
        EXPECT_NEAR(t.up().y, 1.0f, 1e-4f);
        EXPECT_NEAR(glm::degrees(std::atan2(t.forward().x, t.forward().z)), heading, 1e-3f);
    }
};

TEST_F(Recover, PutsTheMachineUprightAtItsLastSafePoseStandingStill) {
    place({10, 0, 20}, {0, 40, 0});
    drive();
    frames(1);  // a new driven machine is sampled at once
    place({-30, 5, 45}, {0, 70, 180});  // rolled onto its roof
    eng::RigidBody& body = *at("/Truck").getComponent<eng::RigidBody>();
    frames(1);
    body.setVelocity({3, -2, 8});
    body.setAngularVelocity({1, 0, 2});
    seconds(2.5);

    pauseAndRecover();
    EXPECT_EQ(truck().position(), glm::vec3(10, 0, 20));
    expectUpright(truck(), 40.0f);
    EXPECT_EQ(body.velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
    frames(3);
    EXPECT_NEAR(truck().position().z, 20.0f, 1e-4f);
}

// A safe pose leaning a little is put back level, keeping only its heading.
TEST_F(Recover, KeepsOnlyTheHeadingOfALeaningSafePose) {
    place({5, 0.3f, 5}, {20, -120, 10});
    drive();
    frames(1);
    place({5, 0, 60});  // off the site
    seconds(1.5);
    pauseAndRecover();
    EXPECT_EQ(truck().position(), glm::vec3(5, 0.3f, 5));
    expectUpright(truck(), -120.0f);
}

struct UnsafePose {
    const char* what;
    glm::vec3 position;
    glm::vec3 euler;
};

class RecoverUnsafe : public Recover, public ::testing::WithParamInterface<UnsafePose> {};

// A sample taken in an unsafe pose is dropped: the machine goes back to the earlier one.
TEST_P(RecoverUnsafe, IsNotTakenAsTheSafePose) {
    place({0, 0, 0});
    drive();
    frames(1);
    place(GetParam().position, GetParam().euler);
    seconds(1.5);  // one sample in the unsafe pose
    pauseAndRecover();
    EXPECT_EQ(truck().position(), glm::vec3(0, 0, 0)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Poses, RecoverUnsafe,
                         ::testing::Values(UnsafePose{"leaning past the tilt", {8, 0, 8}, {0, 0, 31}},
                                           UnsafePose{"nose up past the tilt", {8, 0, 8}, {-35, 0, 0}},
                                           UnsafePose{"on its roof", {8, 0, 8}, {0, 0, 180}},
                                           UnsafePose{"past the east edge", {50.5f, 0, 8}, {0, 0, 0}},
                                           UnsafePose{"past the south edge", {8, 0, -50.5f}, {0, 0, 0}},
                                           UnsafePose{"fallen under the site", {8, -1.2f, 8}, {0, 0, 0}}));

TEST_F(Recover, TakesAPoseOnceASecondOfGameTime) {
    place({1, 0, 1});
    drive();
    frames(1);
    place({2, 0, 2});
    seconds(0.5);
    pauseAndRecover();  // the half-second pose was not yet taken
    EXPECT_EQ(truck().position(), glm::vec3(1, 0, 1));

    place({2, 0, 2});
    seconds(0.6);
    pauseAndRecover();  // one second of game time since the last sample, the pause not counting
    EXPECT_EQ(truck().position(), glm::vec3(2, 0, 2));

    gc().Pause();
    place({3, 0, 3});
    seconds(3);  // paused: no game time, no sample
    recovery().Recover();
    EXPECT_EQ(truck().position(), glm::vec3(2, 0, 2));
}

// Another machine gets its own poses: the truck's last one is no place for the excavator.
TEST_F(Recover, ANewDrivenMachineNeverGetsTheOldOnesPose) {
    place({4, 0, 4});
    drive();
    frames(1);
    at("/Collissionbar").setActive(true);  // stands in for the machine the level hands over to
    at("/Collissionbar").transform().setPosition({9, 0, 70});  // off the site: no safe pose yet
    drive("/Collissionbar");
    seconds(2);
    pauseAndRecover();
    EXPECT_EQ(at("/Collissionbar").transform().position(), glm::vec3(9, 0, 70));
    EXPECT_EQ(truck().position(), glm::vec3(4, 0, 4));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Panels/P3"));
}

// Recover leaves the pause as Resume does: what the pause hid comes back, time runs again.
TEST_F(Recover, ThenResumesAsResumeDoes) {
    drive();
    frames(1);
    at("/Controls/C3").setActive(true);
    at("/Progressbarpanel").setActive(true);
    gc().Pause();
    recovery().Recover();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Panels/P3"));
    for (const char* p : {"/Controls/C3", "/Progressbarpanel", "/Map", "/Panels/P0"}) EXPECT_TRUE(shown(p)) << p;
    for (const char* p : {"/Controls/C0", "/Controls/C1", "/Loading"}) EXPECT_FALSE(shown(p)) << p;
}

TEST_F(Recover, ItsKeyClicksTheButtonOnlyWhileThePausePanelShows) {
    place({6, 0, 6});
    drive();
    frames(1);
    place({6, 0, 80});
    seconds(1.5);
    runtime->input().pressKey(eng::KeyCode::U);  // in play the button is hidden: nothing happens
    frames(1);
    runtime->input().releaseKey(eng::KeyCode::U);
    frames(1);
    EXPECT_EQ(truck().position(), glm::vec3(6, 0, 80));

    gc().Pause();
    runtime->input().pressKey(eng::KeyCode::U);
    frames(1);
    EXPECT_EQ(truck().position(), glm::vec3(6, 0, 6));
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("/Panels/P3"));
}

}  // namespace
}  // namespace gameplaytest
