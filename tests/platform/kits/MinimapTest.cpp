// The minimap follows its target from above (or the source the game installs) and lists
// the enabled markers of shown objects within its range.
#include <gtest/gtest.h>

#include "KitsFixture.hpp"
#include "platform/kits/Minimap.hpp"
#include "platform/kits/MinimapMarker.hpp"

using platform::Minimap;
using platform::MinimapMarker;

namespace kitstest {
namespace {

// Runs a Minimap whose frame update takes a position from the installed source, or else from the
// wired target, stores it as centre and puts the camera height units above it. markersInView then
// measures markers from that centre in the x and z plane, so a frame has to run before the list
// means anything. The four markers cover one that shows and three reasons for leaving one out.
json mapScene() {
    return json::array({
        {{"name", "Truck"}, {"position", {10, 0, 20}}},
        {{"name", "Digger"}, {"position", {-30, 2, 5}}},
        {{"name", "Map"},
         {"components", {{{"type", "Minimap"}, {"target", "/Truck"}, {"camera", "./Cam"}, {"height", 50}, {"range", 40}}}},
         {"children", {{{"name", "Cam"}}}}},
        {{"name", "Goal"}, {"position", {20, 0, 30}}, {"components", {{{"type", "MinimapMarker"}}}}},
        {{"name", "Off"}, {"position", {12, 0, 22}}, {"components", {{{"type", "MinimapMarker"}, {"enabled", false}}}}},
        {{"name", "Hidden"}, {"active", false}, {"position", {12, 0, 22}}, {"components", {{{"type", "MinimapMarker"}}}}},
        {{"name", "Far"}, {"position", {100, 0, 20}}, {"components", {{{"type", "MinimapMarker"}}}}},
    });
}

TEST(Minimap, KeepsItsCameraAboveTheTargetLookingDown) {
    auto rt = runtimeWith(mapScene());
    rt->frame(1.0f / 60.0f);
    const eng::Transform& cam = at(*rt, "/Map/Cam").transform();
    // The truck's x and z are kept and the height of 50 is added to its y of 0.
    EXPECT_EQ(cam.position(), glm::vec3(10, 50, 20));
    EXPECT_NEAR(glm::dot(cam.forward(), glm::vec3(0, -1, 0)), 1.0f, 1e-5f);

    at(*rt, "/Truck").transform().setPosition({0, 0, -5});
    rt->frame(1.0f / 60.0f);
    EXPECT_EQ(cam.position(), glm::vec3(0, 50, -5));
}

TEST(Minimap, AnInstalledSourceWinsOverTheWiredTarget) {
    auto rt = runtimeWith(mapScene());
    eng::SceneObject* followed = &at(*rt, "/Digger");
    // The source captures the local variable by reference, so setting followed to null later
    // changes its answer without installing it again.
    component<Minimap>(*rt, "/Map").targetSource = [&followed] { return followed; };
    rt->frame(1.0f / 60.0f);
    EXPECT_EQ(component<Minimap>(*rt, "/Map").centre, glm::vec3(-30, 2, 5));
    followed = nullptr;  // nothing to follow: the map stays where it was
    rt->frame(1.0f / 60.0f);
    // The digger's y of 2 plus the height of 50 gives 52. A null answer does not fall back to the
    // wired truck, which would have put the camera at (10, 50, 20).
    EXPECT_EQ(at(*rt, "/Map/Cam").transform().position(), glm::vec3(-30, 52, 5));
}

TEST(Minimap, ListsEnabledMarkersOfShownObjectsInRange) {
    auto rt = runtimeWith(mapScene());
    rt->frame(1.0f / 60.0f);
    Minimap& map = component<Minimap>(*rt, "/Map");
    auto blips = map.markersInView();
    // Goal remains: Off is disabled, Hidden is inactive, and Far is 90 from the truck with a range
    // of 40.
    ASSERT_EQ(blips.size(), 1u);
    EXPECT_EQ(&blips[0].marker->object(), &at(*rt, "/Goal"));
    // Goal at x 20, z 30 less the truck at x 10, z 20; the second component is z, not height.
    EXPECT_EQ(blips[0].offset, glm::vec2(10, 10));

    component<MinimapMarker>(*rt, "/Off").setEnabled(true);  // a level script switches it on
    at(*rt, "/Hidden").setActive(true);
    // No frame has run since the two changes, so the list is worked out on each call. Both new
    // markers are 2 away on each axis, and Far is still out of range.
    EXPECT_EQ(map.markersInView().size(), 3u);
}

}  // namespace
}  // namespace kitstest

namespace kitstest {
namespace {

TEST(Minimap, WithoutACameraOnlyItsCentreFollows) {
    json objects = mapScene();
    // Index 2 is the Map object and component 0 its Minimap, so this depends on the order in
    // mapScene.
    objects[2]["components"][0].erase("camera");
    auto rt = runtimeWith(objects);
    rt->frame(1.0f / 60.0f);
    EXPECT_EQ(component<Minimap>(*rt, "/Map").centre, glm::vec3(10, 0, 20));
    // Following changes the stored centre and leaves the map's own object where it was.
    EXPECT_EQ(at(*rt, "/Map").transform().position(), glm::vec3(0));
}

}  // namespace
}  // namespace kitstest
