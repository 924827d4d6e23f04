// Camera screen <-> world conversions: the orthographic HUD case the touch joysticks use,
// a moved and turned camera, and the perspective case.
#include <gtest/gtest.h>

#include "engine/core/Math.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;

namespace {
// The label tells the calls apart on failure, since the reported line is always one in this
// helper. The tolerance serves pixels and world units alike.
void expectNear(glm::vec3 a, glm::vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

// The order of the members matters: they are initialised from top to bottom, and the object and
// camera are looked up in the runtime built first. Both references stay valid as long as it keeps
// the scene.
struct Cameras : ::testing::Test {
    std::unique_ptr<Runtime> rt = test::serviceRuntime(test::sceneOf(
        {{{"name", "Hud"}, {"components", {{{"type", "Camera"}, {"orthographic", true}, {"size", 5}}}}}}));
    SceneObject& obj = *rt->scene().resolvePath("/Hud");
    Camera& cam = *obj.getComponent<Camera>();
};
}  // namespace

TEST_F(Cameras, OrthographicSizeIsHalfTheHeightAndTheWidthFollowsTheScreen) {
    rt->screen() = {1280, 720};
    // Half the width, about 8.89: the half height of 5 times the aspect of 16 to 9.
    const float w = 5.0f * 1280.0f / 720.0f;
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    // Screen (0, 0) is the lower left corner and maps to negative x and y. (960, 540) is three
    // quarters across and up, which is halfway from the centre to the edge. The z value is the
    // distance in front of the camera and passes through unchanged.
    const std::pair<glm::vec3, glm::vec3> cases[] = {
        {{640, 360, 0}, {0, 0, 0}},      {{0, 0, 0}, {-w, -5, 0}},     {{1280, 720, 0}, {w, 5, 0}},
        {{1280, 0, 0}, {w, -5, 0}},      {{960, 540, 0}, {w / 2, 2.5f, 0}}, {{640, 360, 3}, {0, 0, 3}},
    };
    for (const auto& [screen, world] : cases) {
        expectNear(cam.screenToWorldPoint(screen), world, "screen to world");
        expectNear(cam.worldToScreenPoint(world), screen, "world to screen");
    }
    rt->screen() = {720, 1280};  // portrait: the height stays 10 units, the width shrinks
    // The half width is now 5 * 720 / 1280 = 2.8125.
    expectNear(cam.screenToWorldPoint({720, 1280, 0}), {5.0f * 720 / 1280, 5, 0}, "portrait");
    // A set aspect wins over the screen's own: the right edge moves to 5 * 2 = 10 although the
    // screen is still portrait. It holds until resetAspect.
    cam.setAspect(2.0f);
    expectNear(cam.screenToWorldPoint({720, 1280, 0}), {10, 5, 0}, "set aspect");
    cam.resetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
}

TEST_F(Cameras, AMovedAndTurnedCameraMapsAlongItsOwnAxes) {
    rt->screen() = {1000, 500};  // aspect 2: half width 10
    obj.transform().setPosition({100, 50, -20});
    obj.transform().setRotation(math::fromEuler({0, 90, 0}));  // looks along +x; its right is -z
    obj.transform().setLocalScale({3, 3, 3});                  // no effect on the view
    // The screen's centre at distance 0 is the camera's own position.
    expectNear(cam.screenToWorldPoint({500, 250, 0}), {100, 50, -20}, "centre");
    // Right is -z after the turn, so the half width of 10 takes z from -20 to -30. If the scale of
    // 3 counted, it would be -50.
    expectNear(cam.screenToWorldPoint({1000, 250, 0}), {100, 50, -30}, "right edge");
    // Four units in front go along +x and the half height of 5 goes up, giving (104, 55).
    expectNear(cam.screenToWorldPoint({500, 500, 4}), {104, 55, -20}, "top edge, 4 in front");
    expectNear(cam.worldToScreenPoint({104, 55, -30}), {1000, 500, 4}, "back to the screen");
}

TEST_F(Cameras, PerspectiveWidensWithDistance) {
    cam.orthographic = false;
    cam.fov = 90.0f;  // half height = distance
    rt->screen() = {800, 400};
    expectNear(cam.screenToWorldPoint({400, 200, 10}), {0, 0, 10}, "centre");
    // The field of view is the vertical one: half of 90 degrees has a tangent of 1, so at distance
    // 10 the top edge is 10 up.
    expectNear(cam.screenToWorldPoint({400, 400, 10}), {0, 10, 10}, "top at 10");
    // At distance 5 the half height is 5, and the aspect of 2 makes the half width 10.
    expectNear(cam.screenToWorldPoint({800, 400, 5}), {10, 5, 5}, "corner at 5");
    for (glm::vec3 p : {glm::vec3(1, 2, 7), glm::vec3(-3, 0.5f, 2)})
        expectNear(cam.screenToWorldPoint(cam.worldToScreenPoint(p)), p, "round trip");
    // A point behind has no place on the screen, so x and y are zero and the negative depth is
    // what tells a caller so.
    EXPECT_EQ(cam.worldToScreenPoint({1, 1, -5}), glm::vec3(0, 0, -5)) << "behind the camera";
}

TEST(CameraProperties, DefaultsAndReadBack) {
    auto rt = test::serviceRuntime(test::sceneOf(
        {{{"name", "C"}, {"components", {{{"type", "Camera"}, {"enabled", false}, {"fov", 45}, {"depth", 2}}}}}}));
    // The camera is disabled in the scene, and the lookup still has to find it. Size and
    // projection are left out of the JSON, so those checks are on the defaults.
    const Camera& c = *rt->scene().resolvePath("/C")->getComponent<Camera>();
    EXPECT_FALSE(c.enabled());
    EXPECT_FALSE(c.orthographic);
    EXPECT_EQ(c.size, 5.0f);
    EXPECT_EQ(c.fov, 45.0f);
    EXPECT_EQ(c.depth, 2.0f);
}
