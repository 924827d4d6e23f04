// What the renderer is handed for a frame: batches, cameras and lights gathered from scenes.
#include <gtest/gtest.h>

#include "frontend/view/SceneDraw.hpp"
#include "engine/core/SceneObject.hpp"
#include "support/MapFrame.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

// The runtime stays with what was gathered: the batches point at its materials.
struct Gathered {
    // Declared before the draw, so it is destroyed after it: members go in reverse order.
    std::unique_ptr<eng::Runtime> rt;
    frontend::SceneDraw draw;
};

// Takes a vector so that a single object in braces still becomes a list of one. The materials go
// beside the objects in the scene document, where renderers refer to them by name.
Gathered gather(std::vector<json> objects, json materials = json::object()) {
    json scene = test::sceneOf(json(std::move(objects)));
    scene["materials"] = std::move(materials);
    Gathered g{test::serviceRuntime(scene), {}};
    g.draw = frontend::collectSceneDraw(g.rt->scene(), {1280, 720});
    return g;
}

json mesh(const std::string& name, const std::string& shape, json extra = json::object()) {
    json c = {{"type", "MeshRenderer"}, {"shape", shape}};
    // Keys in `extra` are added to the renderer, or replace those already set.
    c.update(extra);
    return {{"name", name}, {"components", {c}}};
}

}  // namespace

TEST(SceneDraw, BatchesByShapeAndMaterialSkippingWhatIsNotShown) {
    json hidden = mesh("Hidden", "box");
    hidden["active"] = false;
    // The child is active itself; it must be left out because of its parent.
    json parentHidden = {{"name", "Off"}, {"active", false}, {"children", {mesh("Child", "box")}}};
    const auto g = gather(
        {mesh("A", "box"), mesh("B", "box", {{"material", "glow"}}), mesh("C", "sphere"), mesh("D", "box"),
         mesh("E", "box", {{"material", "glow"}}), mesh("F", "box", {{"enabled", false}}), hidden, parentHidden,
         mesh("G", "box", {{"color", {1, 1, 1, 0.5}}}), mesh("Clear", "box", {{"color", {1, 1, 1, 0}}})},
        {{"glow", {{"color", {1, 0, 0, 1}}, {"emission", {0, 1, 0, 1}}, {"keywords", {"_EMISSION"}}}}});
    const auto& d = g.draw;
    ASSERT_EQ(d.batches.size(), 4u);  // box, box+glow, sphere, see-through box
    // Ten renderers go in. Hidden, Child, the disabled F and the fully clear G's neighbour "Clear"
    // (alpha 0) drop out, leaving A, B, C, D, E and G.
    EXPECT_EQ(d.meshCount, 6);
    EXPECT_EQ(d.batches[0].shape, eng::MeshShape::Box);
    // A and D share a batch although B and C stand between them, so grouping does not depend on
    // being adjacent.
    EXPECT_EQ(d.batches[0].instances.size(), 2u);
    EXPECT_EQ(d.batches[1].instances.size(), 2u);
    EXPECT_EQ(d.batches[1].emission, glm::vec3(0, 1, 0));
    EXPECT_EQ(d.batches[1].instances[0].color, glm::vec4(1, 0, 0, 1));  // renderer white x material red
    EXPECT_EQ(d.batches[2].shape, eng::MeshShape::Sphere);
    EXPECT_TRUE(d.batches[3].transparent);  // see-through batches draw last
}

TEST(SceneDraw, EmissionGlowsOnlyWhileTheKeywordIsOn) {
    // The material has an emission colour but an empty keyword list, so the colour alone must not
    // make it glow.
    const auto g = gather({mesh("A", "box", {{"material", "lamp"}})},
                          {{"lamp", {{"emission", {1, 1, 0, 1}}, {"keywords", json::array()}}}});
    const auto& d = g.draw;
    ASSERT_EQ(d.batches.size(), 1u);
    EXPECT_EQ(d.batches[0].emission, glm::vec3(0.0f));
}

TEST(SceneDraw, OnlyADetailMaterialGetsTheGroundPattern) {
    const auto g = gather({mesh("Ground", "box", {{"material", "ground"}}), mesh("Truck", "box"), mesh("Lamp", "box", {{"material", "lamp"}})},
                          {{"ground", {{"keywords", {"_DETAIL"}}}}, {"lamp", {{"keywords", {"_EMISSION"}}}}});
    std::vector<bool> detail;
    for (const frontend::MeshBatch& b : g.draw.batches) detail.push_back(b.detail);
    // All three are boxes, yet their different materials keep them in separate batches, listed in
    // the order of the objects. The lamp shows that having some keyword is not enough.
    EXPECT_EQ(detail, (std::vector<bool>{true, false, false}));
}

TEST(SceneDraw, InstanceCarriesTheObjectTransformAndTheShapeSize) {
    json o = mesh("A", "box", {{"size", {2, 4, 6}}});
    o["position"] = {1, 2, 3};
    o["scale"] = {2, 2, 2};
    const auto g = gather({o});
    const auto& d = g.draw;
    const glm::mat4& m = d.batches.at(0).instances.at(0).model;
    // Follows one corner of the unit box: 0.5 x size (2, 4, 6) is (1, 2, 3), the scale of 2 makes
    // it (2, 4, 6), and the position moves it to (3, 6, 9). Adding the position before scaling
    // would give a different corner.
    EXPECT_EQ(glm::vec3(m * glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)), glm::vec3(1 + 2, 2 + 4, 3 + 6));
    // A plane ignores the height of its size and a capsule's unit mesh is 2 high.
    EXPECT_EQ(frontend::shapeScale(eng::MeshShape::Plane, {10, 0, 20}) * glm::vec4(0.5f, 1, 0.5f, 1), glm::vec4(5, 1, 10, 1));
    // The top of the unit capsule is at y = 1, so a height of 3 needs a factor of 1.5 to put it at
    // half the height.
    EXPECT_EQ(frontend::shapeScale(eng::MeshShape::Capsule, {1, 3, 1}) * glm::vec4(0, 1, 0, 1), glm::vec4(0, 1.5f, 0, 1));
}

TEST(SceneDraw, CamerasByDepthAndLightsByKind) {
    // Each keeps what the one before drew, so none is painted over.
    auto cam = [](const std::string& name, float depth, bool enabled = true) {
        return json{{"name", name}, {"components", {{{"type", "Camera"}, {"depth", depth}, {"enabled", enabled}, {"clear", "depth"}}}}};
    };
    auto light = [](const std::string& name, const std::string& kind, float intensity) {
        // Turning 90 degrees about x points the light's forward axis straight down, which the
        // check of the sun's direction relies on.
        return json{{"name", name}, {"rotation", {90, 0, 0}}, {"components", {{{"type", "Light"}, {"kind", kind}, {"intensity", intensity}}}}};
    };
    // The depths are given out of order (5, -1, -9, 0), so the result shows sorting and not the
    // order of the scene. The camera at -9 is disabled and would otherwise come first.
    const auto g = gather({cam("Hud", 5), cam("Main", -1), cam("Off", -9, false), cam("Mid", 0), light("Sun", "directional", 2),
                           light("Moon", "directional", 1), light("Lamp", "point", 3), light("Spot", "spot", 1)});
    const auto& d = g.draw;
    ASSERT_EQ(d.cameras.size(), 3u);
    EXPECT_EQ(d.cameras[0].depth, -1.0f);
    EXPECT_EQ(d.cameras[1].depth, 0.0f);
    EXPECT_EQ(d.cameras[2].depth, 5.0f);
    ASSERT_TRUE(d.sceneHasSun);
    EXPECT_EQ(d.sun.color, glm::vec3(2.0f));  // the first directional light, colour x intensity
    EXPECT_NEAR(d.sun.direction.y, -1.0f, 1e-5f);
    // Lists the lamp and the spot; the second directional light, Moon, becomes neither the sun nor
    // an entry here.
    ASSERT_EQ(d.lights.size(), 2u);
    EXPECT_EQ(d.lights[0].kind, eng::LightKind::Point);
    EXPECT_EQ(d.lights[0].color, glm::vec3(3.0f));
    EXPECT_EQ(d.lights[1].kind, eng::LightKind::Spot);
}

TEST(SceneDraw, ASceneWithoutASunStillGetsOne) {
    const auto g = gather({mesh("A", "box")});
    const auto& d = g.draw;
    // The sun is filled in either way, so this flag is what tells a scene's own light from the
    // stand-by one.
    EXPECT_FALSE(d.sceneHasSun);
    EXPECT_GT(glm::length(d.sun.color), 0.5f);
    EXPECT_LT(d.sun.direction.y, 0.0f);  // shining down
}

TEST(SceneDraw, AnOrthographicCameraWithMeshesBelowItDrawsOnlyThose) {
    // The meshes are children of the camera's object; that, together with the orthographic view,
    // makes the camera an overlay with batches of its own.
    json hud = {{"name", "Sticks"},
                {"components", {{{"type", "Camera"}, {"orthographic", true}, {"depth", 2}}}},
                {"children", {mesh("Knob", "sphere"), mesh("Base", "cylinder")}}};
    json main = {{"name", "Main"}, {"components", {{{"type", "Camera"}}}}};
    const auto g = gather({main, mesh("Ground", "plane"), hud});
    const auto& d = g.draw;
    ASSERT_EQ(d.cameras.size(), 2u);
    EXPECT_FALSE(d.cameras[0].overlay);
    ASSERT_TRUE(d.cameras[1].overlay);
    ASSERT_EQ(d.cameras[1].ownBatches.size(), 2u);  // knob and base, not the ground
    // A mesh claimed by the overlay must leave the world's batches, or the main camera would draw
    // it a second time.
    ASSERT_EQ(d.batches.size(), 1u);                // the world: the ground alone
    EXPECT_EQ(d.batches[0].shape, eng::MeshShape::Plane);
    EXPECT_EQ(d.cameras[0].viewport, glm::ivec4(0, 0, 1280, 720));  // no widget shows it: the window
}

TEST(SceneDraw, ACameraShownInAWidgetDrawsOnlyIntoItsRectangleAndNotWhileItIsHidden) {
    // Needs its own registry because the scene uses MapFrame, the component that ties a camera to
    // a widget.
    static const eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        t.add<test::MapFrame>();
        return t;
    }();
    // The map widget: 220 x 220 canvas units centred at (500, 180) on a 1280 x 720 canvas.
    json map = {{"name", "Map"},
                {"active", false},
                {"position", {500, 180, 0}},
                {"components", {{{"type", "Image"}, {"size", {220, 220}}}, {{"type", "MapFrame"}, {"camera", "/MapCamera"}}}}};
    json objects = {{{"name", "Painted"}, {"components", {{{"type", "Camera"}, {"depth", -1}}}}},
                    {{"name", "Main"}, {"components", {{{"type", "Camera"}, {"clear", "color"}}}}},
                    {{"name", "MapCamera"}, {"components", {{{"type", "Camera"}, {"orthographic", true}, {"size", 60}, {"depth", 3}}}}},
                    {{"name", "HUD"}, {"components", {{{"type", "Canvas"}}}}, {"children", {map}}}};
    eng::Runtime rt(types);
    test::load(rt, test::sceneOf(objects));

    // Hidden map: one camera over the window, the one that paints the earlier one over.
    frontend::SceneDraw d = frontend::collectSceneDraw(rt.scene(), {1280, 720});
    // Three cameras are enabled but one remains. Painted, at depth -1, would be covered by Main,
    // which clears the whole window to a colour, and MapCamera has no visible widget to draw into.
    ASSERT_EQ(d.cameras.size(), 1u);
    EXPECT_EQ(d.cameras[0].camera->object().name(), "Main");
    EXPECT_EQ(d.cameras[0].clear, eng::CameraClear::Color);
    // An index into the gathered cameras, not into the scene's: Main is second in the scene but
    // first here, since Painted was dropped.
    EXPECT_EQ(d.mainCamera, 0);

    rt.scene().resolvePath("/HUD/Map")->setActive(true);
    // Gathered again, because the earlier result does not follow changes in the scene.
    d = frontend::collectSceneDraw(rt.scene(), {1280, 720});
    ASSERT_EQ(d.cameras.size(), 2u);
    EXPECT_EQ(d.cameras[1].camera->object().name(), "MapCamera");
    // Left edge 640 + 390, top 360 - 290 from the window's top, so 720 - 70 - 220 from its bottom.
    EXPECT_EQ(d.cameras[1].viewport, glm::ivec4(1030, 430, 220, 220));
    // The map camera has the greater depth and comes after Main, so showing it leaves the main
    // camera where it was.
    EXPECT_EQ(d.mainCamera, 0);
}
