// The explorer's overlay: the selection's outline lands around the object on screen, a
// segment reaching behind the camera is cut at the near plane, and colliders take the colour
// of what they are.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "frontend/view/DebugLines.hpp"
#include "frontend/view/SceneDraw.hpp"
#include "tests/frontend/view/ExploredScene.hpp"

using nlohmann::json;
namespace colors = frontend::debug_colors;

namespace {

// The tests assume this size in pixels: the projections use its 16:9 shape, and the centre of the
// screen is (640, 360).
constexpr glm::vec2 kWindow{1280, 720};

// The yard's camera, at (0, 2, -10) looking down +z.
glm::mat4 yardCamera() {
    frontend::CameraView cam;
    cam.position = {0, 2, -10};
    return cam.projection(kWindow.x / kWindow.y) * cam.view();
}

// Works out by hand where a world point should land, to check projectLines against. Dividing by w
// gives -1..1 on both axes; y is flipped because window pixels count down from the top, so ndc (0,
// 0) becomes (640, 360) and ndc y = 1 becomes row 0. Nothing is clipped here, so the point must
// lie in front of the camera.
glm::vec2 onScreen(glm::vec3 p) {
    const glm::vec4 c = yardCamera() * glm::vec4(p, 1.0f);
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    return {(ndc.x * 0.5f + 0.5f) * kWindow.x, (0.5f - ndc.y * 0.5f) * kWindow.y};
}

}  // namespace

TEST(DebugLines, TheOutlineBoxesEveryShownRendererAroundTheObjectOnScreen) {
    auto rt = test::exploredRuntime();
    eng::SceneObject& truck = *rt->scene().resolvePath("/Yard/Truck");
    frontend::DebugLines lines;
    frontend::addOutline(truck, lines);
    ASSERT_EQ(lines.lines.size(), 24u) << "two renderers, twelve edges each";
    // The bounds start inside out, so the first segment replaces both.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const frontend::DebugLine& l : lines.lines) {
        lo = glm::min(lo, glm::min(l.a, l.b));
        hi = glm::max(hi, glm::max(l.a, l.b));
        EXPECT_EQ(l.color, colors::kOutline);
    }
    // The 2 x 1 x 4 box at (1, 0, 2) is the larger of the two.
    EXPECT_EQ(lo, glm::vec3(0, -0.5f, 0));
    EXPECT_EQ(hi, glm::vec3(2, 0.5f, 4));
    const auto drawn = frontend::projectLines(lines, yardCamera(), kWindow);
    ASSERT_EQ(drawn.size(), 24u);
    glm::vec2 sum(0.0f);
    for (const frontend::ScreenLine& s : drawn) sum += s.a + s.b;
    // 24 segments have 48 ends. Perspective spreads the near corners more than the far ones, so
    // their mean falls close to the projected centre but not on it, hence the 15 pixels.
    const glm::vec2 centre = sum / 48.0f;
    EXPECT_NEAR(centre.x, onScreen({1, 0, 2}).x, 15.0f);
    EXPECT_NEAR(centre.y, onScreen({1, 0, 2}).y, 15.0f);

    truck.setActive(false);
    frontend::DebugLines hidden;
    frontend::addOutline(truck, hidden);
    EXPECT_EQ(hidden.lines.size(), 3u) << "a hidden object is marked by a cross at its place";
}

TEST(DebugLines, ASegmentBehindTheCameraIsCutAtTheNearPlane) {
    frontend::DebugLines lines;
    // Both ends share the eye's x = 0 and y = 2, so whatever part survives the cut must project to
    // x = 640.
    lines.lines.push_back({{0, 2, 0}, {0, 2, -20}, colors::kContact});   // from in front to behind the eye
    lines.lines.push_back({{5, 2, -11}, {-5, 2, -12}, colors::kContact});  // wholly behind
    const auto drawn = frontend::projectLines(lines, yardCamera(), kWindow);
    ASSERT_EQ(drawn.size(), 1u);
    for (glm::vec2 p : {drawn[0].a, drawn[0].b}) {
        // An end left on the plane of the eye would be divided by w = 0, and one behind it would
        // come out mirrored.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NEAR(p.x, kWindow.x / 2, 1.0f) << "it runs straight away from the eye, at the centre";
    }
}

TEST(DebugLines, CollidersTakeTheColourOfWhatTheyAre) {
    auto rt = test::exploredRuntime(json::parse(R"({"format": 1, "objects": [
        {"name": "Wall", "components": [{"type": "BoxCollider"}]},
        {"name": "Gate", "components": [{"type": "BoxCollider", "trigger": true}]},
        {"name": "Lift", "components": [{"type": "RigidBody", "kinematic": true}, {"type": "BoxCollider"}]},
        {"name": "Ball", "position": [0, 5, 0], "components": [{"type": "RigidBody"}, {"type": "SphereCollider"}]},
        {"name": "Gone", "active": false, "components": [{"type": "BoxCollider"}]}]})"));
    frontend::DebugLines lines;
    frontend::addColliders(rt->scene(), lines);
    std::map<std::string, int> byColour;
    // An unexpected colour is counted as "other", an extra key that fails the comparison instead
    // of going unnoticed.
    auto name = [](glm::vec4 c) {
        return c == colors::kStatic ? "static" : c == colors::kTrigger ? "trigger" : c == colors::kKinematic ? "kinematic"
             : c == colors::kDynamic ? "dynamic" : c == colors::kSleeping ? "sleeping" : "other";
    };
    for (const frontend::DebugLine& l : lines.lines) ++byColour[name(l.color)];
    // A box gives 12 edges; the ball's 72 lines are three circles of 24 segments.
    EXPECT_EQ(byColour, (std::map<std::string, int>{{"static", 12}, {"trigger", 12}, {"kinematic", 12}, {"dynamic", 72}}))
        << "three boxes, a sphere of three circles, nothing of the hidden one";
}
