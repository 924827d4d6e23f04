// Gathering model renderers: a node's mesh at its object, a whole model's meshes where the
// model places them, repeated parts in one instanced batch, and a sphere around each instance
// for culling; a model's image decoded, or a clear error for a damaged one.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/scene/AssetCatalog.hpp"
#include "frontend/view/DecodedImage.hpp"
#include "frontend/view/SceneDraw.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

struct Gathered {
    std::unique_ptr<eng::Runtime> rt;
    frontend::SceneDraw draw;
};

Gathered gather(json objects) {
    Gathered g{std::make_unique<eng::Runtime>(test::serviceTypes()), {}};
    g.rt->assets().models().setFolder("tests/models", "tests/models");
    test::load(*g.rt, test::sceneOf(std::move(objects)));
    g.draw = frontend::collectSceneDraw(g.rt->scene(), {1280, 720});
    return g;
}

json part(const std::string& name, json position, json renderer) {
    renderer["type"] = "MeshRenderer";
    return {{"name", name}, {"position", std::move(position)}, {"components", {renderer}}};
}

}  // namespace

TEST(ModelDraw, ANodeIsDrawnAtItsObjectAndRepeatedPartsShareOneBatch) {
    const auto g = gather({part("BoomA", {0, 0, 0}, {{"model", "rig"}, {"node", "Boom"}}),
                           part("BoomB", {10, 0, 0}, {{"model", "rig"}, {"node", "Boom"}}),
                           part("Zone", {0, 0, 5}, {{"shape", "box"}})});
    ASSERT_EQ(g.draw.batches.size(), 2u);
    const frontend::MeshBatch& booms = g.draw.batches[0];
    ASSERT_TRUE(booms.model);
    EXPECT_EQ(booms.mesh, booms.model->nodes[static_cast<std::size_t>(booms.model->findNode("Boom"))].mesh);
    ASSERT_EQ(booms.instances.size(), 2u);
    // At the object: the node's own place in the file (1 m up) is not added.
    EXPECT_EQ(glm::vec3(booms.instances[1].model[3]), glm::vec3(10, 0, 0));
    // The boom's mesh is 0.4 x 0.4 x 2 about its pivot.
    EXPECT_NEAR(booms.instances[1].sphere.w, std::sqrt(0.2f * 0.2f * 2 + 1.0f), 1e-5f);
    EXPECT_EQ(glm::vec3(booms.instances[1].sphere), glm::vec3(10, 0, 0));
    EXPECT_FALSE(g.draw.batches[1].model);
    EXPECT_EQ(g.draw.meshCount, 3);
}

TEST(ModelDraw, AWholeModelPutsEachNodesMeshWhereTheModelPlacesIt) {
    const auto g = gather({part("Rig", {0, 0, 0}, {{"model", "rig"}})});
    // Body, Boom, Bucket and the two wheels (which share the bucket's mesh): four meshes, five places.
    std::size_t instances = 0;
    const frontend::MeshInstance* boom = nullptr;
    for (const frontend::MeshBatch& b : g.draw.batches) {
        instances += b.instances.size();
        if (b.mesh == b.model->nodes[static_cast<std::size_t>(b.model->findNode("Boom"))].mesh) boom = &b.instances.at(0);
    }
    EXPECT_EQ(instances, 5u);
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->model[3].x, -0.5f, 1e-6f);  // the file's pivot, mirrored into the engine's x
    EXPECT_NEAR(boom->model[3].y, 1.0f, 1e-6f);
    EXPECT_EQ(g.draw.meshCount, 1);
}

TEST(ModelDraw, AModelsImageDecodesAndADamagedOneIsAnErrorNamingIt) {
    const auto g = gather({part("Crate", {0, 0, 0}, {{"model", "box"}})});
    const eng::Model& model = *g.draw.batches.at(0).model;
    const frontend::DecodedImage im = frontend::decodeImage(model, 0);
    EXPECT_EQ(im.error, "");
    EXPECT_EQ(im.width, 2);
    EXPECT_EQ(im.height, 2);
    ASSERT_EQ(im.rgba.size(), 16u);
    EXPECT_EQ(im.rgba[0], 255);  // the top-left texel is the yellow one
    EXPECT_EQ(im.rgba[2], 40);

    eng::Model broken = model;
    broken.images[0].bytes.resize(20);
    EXPECT_EQ(frontend::decodeImage(broken, 0).error.rfind("tests/models/box.glb: image 0 'checker': not a readable PNG or JPEG", 0), 0u)
        << frontend::decodeImage(broken, 0).error;
}
