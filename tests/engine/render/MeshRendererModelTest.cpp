// A mesh renderer that names a model and a node: the model is read once from the models folder
// beside the catalogue and the node drawn in its own space; a missing model or node, an
// ambiguous node, a bad name and a damaged file are scene load errors naming the scene file,
// the object's path and the model's file, and nothing half-loaded runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/CameraPlan.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ObjectInView.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "engine/scene/AssetCatalogFile.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

json part(const std::string& name, json renderer) {
    renderer["type"] = "MeshRenderer";
    return {{"name", name}, {"components", {renderer}}};
}

std::unique_ptr<eng::Runtime> withTestModels() {
    auto rt = std::make_unique<eng::Runtime>(test::serviceTypes());
    rt->assets().models().setFolder("tests/models", "tests/models");
    return rt;
}

std::vector<std::string> loadErrors(eng::Runtime& rt, json objects) {
    try {
        test::load(rt, test::sceneOf(std::move(objects)));
    } catch (const eng::SceneLoadError& e) {
        EXPECT_FALSE(rt.hasScene());
        return e.errors();
    }
    return {};
}

const eng::MeshRenderer& rendererAt(eng::Runtime& rt, const std::string& path) {
    return *rt.scene().resolvePath(path)->getComponent<eng::MeshRenderer>();
}

}  // namespace

TEST(MeshRendererModel, ANodeIsDrawnInItsOwnSpaceAndTheModelIsReadOnce) {
    auto rt = withTestModels();
    ASSERT_EQ(loadErrors(*rt, {part("Boom", {{"model", "rig"}, {"node", "Boom"}}), part("Whole", {{"model", "rig"}}),
                               part("Lamp", {{"model", "rig"}, {"node", "Lamp"}}), part("Zone", {{"shape", "box"}, {"size", {2, 4, 6}}})}),
              std::vector<std::string>{});
    const eng::MeshRenderer& boom = rendererAt(*rt, "/Boom");
    ASSERT_TRUE(boom.model.model);
    EXPECT_EQ(boom.model.model, rendererAt(*rt, "/Whole").model.model);  // one read, shared
    EXPECT_EQ(boom.nodeIndex(), boom.model.model->findNode("Boom"));
    // The boom's mesh about its own pivot, not where the file places the node.
    const eng::ModelBounds b = boom.localBounds();
    EXPECT_NEAR(b.centre().y, 0.0f, 1e-6f);
    EXPECT_NEAR(b.halfSize().z, 1.0f, 1e-6f);
    EXPECT_TRUE(boom.drawsAnything());
    // The whole model: every node where the file puts it.
    EXPECT_EQ(rendererAt(*rt, "/Whole").localBounds().max, boom.model.model->bounds.max);
    // A node without a mesh (a lamp's mount point) draws nothing.
    EXPECT_FALSE(rendererAt(*rt, "/Lamp").drawsAnything());
    // The primitive shapes stay as they were.
    const eng::ModelBounds zone = rendererAt(*rt, "/Zone").localBounds();
    EXPECT_EQ(zone.min, glm::vec3(-1, -2, -3));
    EXPECT_EQ(zone.max, glm::vec3(1, 2, 3));
}

TEST(MeshRendererModel, AMissingModelOrNodeIsALoadErrorNamingTheSceneObjectAndFile) {
    const struct {
        json renderer;
        std::string error;
    } cases[] = {
        {{{"model", "excavator"}, {"node", "Boom"}},
         "test.json: /Arm: MeshRenderer.model: model 'excavator': tests/models/excavator.glb: no such file"},
        {{{"model", "rig"}, {"node", "Stick"}},
         "test.json: /Arm: MeshRenderer.node: tests/models/rig.glb has no node 'Stick' (it has Body, Boom, Bucket, Lamp, Wheel, Wheel)"},
        {{{"model", "rig"}, {"node", "Wheel"}}, "test.json: /Arm: MeshRenderer.node: tests/models/rig.glb: more than one node is called 'Wheel'"},
        {{{"node", "Boom"}}, "test.json: /Arm: MeshRenderer.node: node 'Boom' needs a model to be found in"},
        {{{"model", "../models/rig"}}, "test.json: /Arm: MeshRenderer.model: '../models/rig' is not a model name (letters, digits, '-' and '_')"},
        {{{"model", 3}}, "test.json: /Arm: MeshRenderer.model: expected model name, got an integer"},
    };
    for (const auto& c : cases) {
        auto rt = withTestModels();
        EXPECT_EQ(loadErrors(*rt, {part("Arm", c.renderer)}), std::vector<std::string>{c.error}) << c.renderer.dump();
    }
    // With no catalogue read there is no models folder to look in.
    eng::Runtime bare(test::serviceTypes());
    const auto errors = loadErrors(bare, {part("Arm", {{"model", "rig"}})});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no asset catalogue was read"), std::string::npos) << errors[0];
}

TEST(MeshRendererModel, ModelsLiveBesideTheCatalogueAndADamagedOneIsAnErrorOnceNotACrash) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("constructsim-models-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "content" / "models");
    std::ofstream(root / "content" / "assets.json") << R"({"format": 1})";
    std::filesystem::copy_file("tests/models/rig.glb", root / "content" / "models" / "rig.glb");
    {
        std::ifstream in("tests/models/box.glb", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream(root / "content" / "models" / "broken.glb", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    eng::Runtime rt(test::serviceTypes());
    eng::readAssetCatalog("content/assets.json", root, rt.assets());
    EXPECT_EQ(loadErrors(rt, {part("Boom", {{"model", "rig"}, {"node", "Boom"}})}), std::vector<std::string>{});

    // Two renderers name the broken file: each is reported.
    eng::Runtime fresh(test::serviceTypes());
    eng::readAssetCatalog("content/assets.json", root, fresh.assets());
    const auto errors = loadErrors(fresh, {part("A", {{"model", "broken"}}), part("B", {{"model", "broken"}})});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("test.json: /A: MeshRenderer.model: model 'broken': content/models/broken.glb: the header says", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1].rfind("test.json: /B: MeshRenderer.model: model 'broken': content/models/broken.glb", 0), 0u) << errors[1];
    std::filesystem::remove_all(root);
}

TEST(MeshRendererModel, ANodeCoversTheScreenItsMeshDoesNotItsObjectsOrigin) {
    // The bucket's mesh (1 x 0.5 x 0.5) drawn 10 m ahead, against a box of the same size there:
    // the same share of the screen. The node's own place in the file (on the boom) is not added.
    auto rt = withTestModels();
    const json eye = {{"name", "Eye"}, {"components", {{{"type", "Camera"}, {"fov", 90}}}}};
    json bucket = part("Bucket", {{"model", "rig"}, {"node", "Bucket"}});
    bucket["position"] = {0, 0, 10};
    json box = part("Box", {{"shape", "box"}, {"size", {1, 0.5, 0.5}}});
    box["position"] = {0, 0, 10};
    box["active"] = false;
    ASSERT_EQ(loadErrors(*rt, {eye, bucket, box}), std::vector<std::string>{});
    const eng::CameraPlan plan = eng::planCameras(rt->scene());
    const float aspect = 1280.0f / 720.0f;
    const eng::ObjectInView model = eng::measureInView(plan, *rt->scene().resolvePath("/Bucket"), aspect);
    rt->scene().resolvePath("/Bucket")->setActive(false);
    rt->scene().resolvePath("/Box")->setActive(true);
    const eng::ObjectInView shape = eng::measureInView(eng::planCameras(rt->scene()), *rt->scene().resolvePath("/Box"), aspect);
    EXPECT_TRUE(model.visible);
    EXPECT_GT(model.coverage, 0.0f);
    EXPECT_NEAR(model.coverage, shape.coverage, 1e-5f);
}
