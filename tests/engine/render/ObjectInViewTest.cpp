// How much of the screen an object takes in the main view, against hand-worked figures: a
// camera at the origin looking along +z, 90 degrees high, on a 1280 x 720 screen, so at
// distance d the view is 2d high and 2d * 16/9 wide.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/CameraPlan.hpp"
#include "engine/render/ObjectInView.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

constexpr float kAspect = 1280.0f / 720.0f;

json box(const std::string& name, json position, json size, json extra = json::object()) {
    json mesh = {{"type", "MeshRenderer"}, {"shape", "box"}, {"size", std::move(size)}};
    mesh.update(extra);
    return {{"name", name}, {"position", std::move(position)}, {"components", {mesh}}};
}

json eye(json settings = {{"fov", 90}}) {
    json c = {{"type", "Camera"}};
    c.update(settings);
    return {{"name", "Eye"}, {"components", {c}}};
}

eng::ObjectInView measure(json objects, const std::string& path) {
    auto rt = test::serviceRuntime(test::sceneOf(std::move(objects)));
    return eng::measureInView(eng::planCameras(rt->scene()), *rt->scene().resolvePath(path), kAspect);
}

}  // namespace

TEST(ObjectInView, CoverageIsTheScreenShareOfTheBoundingRectangle) {
    json hidden = box("Hidden", {0, 0, 10}, {2, 2, 2});
    hidden["active"] = false;
    json pair = {{"name", "Pair"}, {"children", {box("L", {-5, 0, 10}, {2, 2, 0}), box("R", {5, 0, 10}, {2, 2, 0})}}};
    struct Case {
        const char* what;
        json object;
        float coverage;
        bool visible;
    };
    const Case cases[] = {
        // A 2 x 2 square 10 ahead: 2 of 20 units high, 2 of 320/9 wide.
        {"a square ahead", box("S", {0, 0, 10}, {2, 2, 0}), 0.1f * 9.0f / 160.0f, true},
        // A cube: its near face, 9 ahead, bounds it: 2/18 high, 2/32 wide.
        {"a cube ahead", box("S", {0, 0, 10}, {2, 2, 2}), (1.0f / 9.0f) * (1.0f / 16.0f), true},
        // Half of a 4 x 2 square past the left edge: only the inner half counts.
        {"across the left edge", box("S", {-160.0f / 9.0f, 0, 10}, {4, 2, 0}), 0.1f * 9.0f / 160.0f, true},
        // The rectangle spans both children, the gap between them included: 12 wide, 2 high.
        {"children", pair, 0.1f * 12.0f * 9.0f / 320.0f, true},
        {"behind the camera", box("S", {0, 0, -10}, {2, 2, 2}), 0.0f, false},
        {"beside the frustum", box("S", {40, 0, 10}, {2, 2, 2}), 0.0f, false},
        {"beyond the far plane", box("S", {0, 0, 1200}, {2, 2, 2}), 0.0f, false},
        {"hidden", hidden, 0.0f, false},
        {"renderer off", box("S", {0, 0, 10}, {2, 2, 2}, {{"enabled", false}}), 0.0f, false},
        {"see-through", box("S", {0, 0, 10}, {2, 2, 2}, {{"color", {1, 1, 1, 0}}}), 0.0f, false},
        // A floor 2 below, from 20 behind to 20 ahead: the part ahead runs from the bottom edge
        // (the near plane) up to 2/20 below the centre and wider than the screen.
        {"a floor reaching behind", box("S", {0, -2, 0}, {2, 0, 40}), 0.45f, true},
        {"a box around the camera", box("S", {0, 0, 0}, {10, 10, 10}), 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto seen = measure({eye(), c.object}, "/" + c.object["name"].get<std::string>());
        EXPECT_NEAR(seen.coverage, c.coverage, 1e-5f);
        EXPECT_EQ(seen.visible, c.visible);
    }
}

TEST(ObjectInView, AnOrthographicViewScalesWithItsSize) {
    // 5 units half height: a 2 x 2 cube is 2 of 10 high and 2 of 160/9 wide, at any distance.
    const auto seen = measure({eye({{"orthographic", true}, {"size", 5}}), box("S", {0, 0, 30}, {2, 2, 2})}, "/S");
    EXPECT_NEAR(seen.coverage, 0.2f * 9.0f / 80.0f, 1e-5f);
    EXPECT_TRUE(seen.visible);
}

TEST(ObjectInView, TheMainViewIsTheLastFullWindowCameraDrawn) {
    // "Behind" looks the other way; whichever of the two draws last is the view.
    auto behind = [](float depth) {
        return json{{"name", "Behind"}, {"rotation", {0, 180, 0}},
                    {"components", {{{"type", "Camera"}, {"depth", depth}, {"clear", "depth"}}}}};
    };
    EXPECT_NEAR(measure({behind(-1), eye(), box("S", {0, 0, 10}, {2, 2, 0})}, "/S").coverage, 0.1f * 9.0f / 160.0f, 1e-5f);
    EXPECT_FALSE(measure({behind(1), eye(), box("S", {0, 0, 10}, {2, 2, 0})}, "/S").visible);
    // No camera, no view.
    EXPECT_FALSE(measure({box("S", {0, 0, 10}, {2, 2, 2})}, "/S").visible);
}
