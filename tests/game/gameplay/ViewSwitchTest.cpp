// The player's second view: the button shows the driven machine's view and takes it away
// again; any camera switch of the level (a camera shown, hidden or switched off, another
// machine driven, the machine hidden) takes it away at once; the minimap's and joysticks'
// cameras do not count; the key clicks the button only while the button is shown.
#include <gtest/gtest.h>

#include <functional>

#include "GameplayFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraPlan.hpp"
#include "game/gameplay/ViewSwitch.hpp"

using game::ViewSwitch;

namespace gameplaytest {
namespace {

json camera(double depth, bool orthographic = false) {
    return {{"type", "Camera"}, {"depth", depth}, {"orthographic", orthographic}};
}

json withView(json machine, const std::string& under = "") {
    json view = node("SecondView", false, json::array({camera(2.5)}));
    if (under.empty()) machine["children"].push_back(view);
    else machine["children"] = json::array({node(under, true, json::array(), json::array({view}))});
    return machine;
}

// The fixture with the switch on the controller and its button, a level camera on and one
// off, an overlay-like orthographic camera, and three machines: the truck with its view under
// its cab, the excavator with one on itself, and a bare one.
json viewScene() {
    json scene = gameplayScene();
    json& objects = scene["objects"];
    objects[0]["components"].push_back({{"type", "ViewSwitch"}, {"ViewButton", "/ViewButton"}, {"Key", "Tab"}, {"ViewName", "SecondView"}});
    const json click = {{"target", "/GC"}, {"script", "ViewSwitch"}, {"op", "Toggle"}};
    objects.push_back(node("ViewButton", true, json::array({{{"type", "Button"}, {"onClick", json::array({click})}}})));
    objects.push_back(node("LevelCam", true, json::array({camera(1)})));
    objects.push_back(node("OtherCam", false, json::array({camera(1.5)})));
    objects.push_back(node("Overlay", false, json::array({camera(10, true)})));
    for (json& o : objects)
        if (o["name"] == "Truck") o = withView(o, "Cab");
    objects.push_back(withView(node("Excavator")));
    objects.push_back(node("Bare"));
    return scene;
}

class SecondView : public Gameplay {
protected:
    void SetUp() override {
        boot(viewScene());
        frames(1);
        drive("/Truck");
        frames(1);
    }
    ViewSwitch& views() { return *runtime->scene().componentsOfType<ViewSwitch>().at(0); }

public:  // for the level switches below
    using Gameplay::at;
    void drive(const std::string& path) { gc().Presentvahicle = &at(path); }

protected:
    // The camera the player sees, and how many draw the world over the whole window.
    const eng::SceneObject* seen() {
        const eng::Camera* c = eng::planCameras(runtime->scene()).mainCamera();
        return c ? &c->object() : nullptr;
    }
    std::size_t fullWindowViews() { return eng::planCameras(runtime->scene()).mainViews().size(); }
    void press(eng::KeyCode k) {
        runtime->input().pressKey(k);
        frames(1);
        runtime->input().releaseKey(k);
        frames(1);
    }
};

TEST_F(SecondView, TheButtonShowsTheDrivenMachinesViewAloneThenTheLevelsCameraAgain) {
    EXPECT_EQ(seen(), &at("/LevelCam"));
    views().Toggle();
    frames(1);
    EXPECT_EQ(seen(), &at("/Truck/Cab/SecondView"));
    EXPECT_EQ(views().shownView(), &at("/Truck/Cab/SecondView"));
    EXPECT_EQ(fullWindowViews(), 1u);
    views().Toggle();
    frames(1);
    EXPECT_FALSE(at("/Truck/Cab/SecondView").activeSelf());
    EXPECT_EQ(views().shownView(), nullptr);
    EXPECT_EQ(seen(), &at("/LevelCam"));
}

TEST_F(SecondView, AMachineWithoutOneOrNoMachineKeepsTheLevelsCamera) {
    for (const char* machine : {"/Bare", ""}) {
        if (*machine) drive(machine);
        else gc().Presentvahicle = nullptr;
        views().Toggle();
        frames(1);
        EXPECT_EQ(views().shownView(), nullptr) << machine;
        EXPECT_EQ(seen(), &at("/LevelCam")) << machine;
    }
}

// What a level script does to the cameras or the driven machine while the second view shows.
struct LevelSwitch {
    const char* what;
    std::function<void(SecondView&)> act;
    const char* next;  // the view the button gives afterwards; nullptr: none
};

class SecondViewYields : public SecondView, public ::testing::WithParamInterface<LevelSwitch> {};

TEST_P(SecondViewYields, AtOnceAndTheButtonThenServesTheMachineNowDriven) {
    views().Toggle();
    frames(1);
    ASSERT_EQ(views().shownView(), &at("/Truck/Cab/SecondView"));
    GetParam().act(*this);
    frames(1);
    EXPECT_EQ(views().shownView(), nullptr);
    EXPECT_FALSE(at("/Truck/Cab/SecondView").activeSelf());
    EXPECT_NE(seen(), &at("/Truck/Cab/SecondView"));
    // Choosing again gives the view of whichever machine is driven now, if it is shown.
    views().Toggle();
    frames(1);
    EXPECT_EQ(views().shownView(), GetParam().next ? &at(GetParam().next) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, SecondViewYields,
    ::testing::Values(LevelSwitch{"ShowsACamera", [](SecondView& t) { t.at("/OtherCam").setActive(true); }, "/Truck/Cab/SecondView"},
                      LevelSwitch{"HidesItsCamera", [](SecondView& t) { t.at("/LevelCam").setActive(false); }, "/Truck/Cab/SecondView"},
                      LevelSwitch{"SwitchesItsCameraOff",
                                  [](SecondView& t) { t.at("/LevelCam").getComponent<eng::Camera>()->setEnabled(false); },
                                  "/Truck/Cab/SecondView"},
                      LevelSwitch{"DrivesAnotherMachine", [](SecondView& t) { t.drive("/Excavator"); }, "/Excavator/SecondView"},
                      LevelSwitch{"HidesTheMachine", [](SecondView& t) { t.at("/Truck").setActive(false); }, nullptr}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SecondView, StaysWhileOnlyAnOrthographicCameraComesAndGoes) {
    views().Toggle();
    frames(1);
    at("/Overlay").setActive(true);  // a control set's joysticks, or the minimap
    frames(2);
    at("/Overlay").setActive(false);
    frames(2);
    EXPECT_EQ(views().shownView(), &at("/Truck/Cab/SecondView"));
}

TEST_F(SecondView, ItsKeyClicksTheButtonOnlyWhileTheButtonShows) {
    at("/ViewButton").setActive(false);
    press(eng::KeyCode::Tab);
    EXPECT_EQ(views().shownView(), nullptr);
    at("/ViewButton").setActive(true);
    press(eng::KeyCode::Tab);
    EXPECT_EQ(views().shownView(), &at("/Truck/Cab/SecondView"));
    press(eng::KeyCode::Tab);
    EXPECT_EQ(views().shownView(), nullptr);
}

}  // namespace
}  // namespace gameplaytest
