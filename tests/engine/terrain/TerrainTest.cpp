// The Terrain component as a scene file sets it: its fields and flats, load errors for bad
// values, generation only once its object is shown, world sampling from its position, and an
// unknown flat layer reported with the object's path.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/terrain/Terrain.hpp"
#include "support/ServiceFixture.hpp"

namespace {

using nlohmann::json;

json terrain(json extra = json::object()) {
    json t = {{"type", "Terrain"}, {"size", {40, 20}}, {"spacing", 1}, {"seed", 3}, {"relief", 6}, {"featureSize", 20},
              {"layer", "snow"}, {"flats", {{{"center", {0, 0}}, {"size", {6, 6}}, {"height", 1.5}, {"blend", 4}, {"layer", "gravel"}}}}};
    t.update(extra);
    return t;
}

json ground(bool active, json extra = json::object()) {
    return {{"name", "Ground"}, {"active", active}, {"position", {100, 2, -50}}, {"components", {terrain(std::move(extra))}}};
}

eng::Terrain& terrainOf(eng::Runtime& rt) { return *rt.scene().resolvePath("/Ground")->getComponent<eng::Terrain>(); }

TEST(Terrain, ReadsItsSettingsFromTheSceneFile) {
    auto rt = test::serviceRuntime(test::sceneOf({ground(true)}));
    const eng::Terrain& t = terrainOf(*rt);
    EXPECT_EQ(t.size, glm::vec2(40, 20));
    EXPECT_EQ(t.layer, eng::GroundLayer::Snow);
    ASSERT_EQ(t.flats.size(), 1u);
    EXPECT_EQ(t.flats[0].layer, "gravel");
    EXPECT_EQ(t.field().columns(), 41);
    EXPECT_EQ(t.field().rows(), 21);
}

TEST(Terrain, GeneratesOnlyOnceShown) {
    auto rt = test::serviceRuntime(test::sceneOf({ground(false)}));
    eng::Terrain& t = terrainOf(*rt);
    EXPECT_EQ(t.generation(), 0u);  // a hidden level costs nothing
    rt->scene().resolvePath("/Ground")->setActive(true);
    EXPECT_EQ(t.generation(), 1u);
    EXPECT_FALSE(t.field().empty());
    t.relief = 0.0f;
    t.regenerate();
    EXPECT_EQ(t.generation(), 2u);
    EXPECT_EQ(t.field().maxHeight(), 1.5f);  // only the flat stands up now
}

TEST(Terrain, SamplesInWorldSpaceFromItsPosition) {
    auto rt = test::serviceRuntime(test::sceneOf({ground(true)}));
    const eng::Terrain& t = terrainOf(*rt);
    EXPECT_NEAR(t.heightAt(100.0f, -50.0f), 2.0f + 1.5f, 1e-5f);  // the flat at the centre
    EXPECT_NEAR(t.heightAt(101.0f, -49.0f), 3.5f, 1e-5f);
    EXPECT_NEAR(t.heightAt(110.0f, -45.0f), 2.0f + t.field().heightAt(10.0f, 5.0f), 1e-5f);
    EXPECT_NEAR(t.normalAt(100.0f, -50.0f).y, 1.0f, 1e-5f);
}

TEST(Terrain, BadValuesAreLoadErrorsNamingTheField) {
    const std::vector<std::pair<json, std::string>> cases = {
        {{{"spacing", -1}}, "/Ground: Terrain.spacing: expected number of 0 or more, got -1"},
        {{{"relief", "high"}}, "/Ground: Terrain.relief: expected number of 0 or more"},
        {{{"layer", "mud"}}, "/Ground: Terrain.layer: expected one of \"grass\""},
        {{{"flats", {{{"centre", {0, 0}}}}}}, "/Ground: Terrain.flats"},
        {{{"flats", {{{"size", 4}}}}}, "/Ground: Terrain.flats"},
    };
    for (const auto& [extra, expected] : cases) {
        const auto errors = test::loadErrors(test::sceneOf({ground(true, extra)}));
        ASSERT_EQ(errors.size(), 1u) << extra.dump();
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}

TEST(Terrain, AnUnknownFlatLayerIsLoggedWithThePath) {
    eng::LogCapture log;
    json flats = {{{"center", {0, 0}}, {"size", {6, 6}}, {"layer", "lava"}}};
    auto rt = test::serviceRuntime(test::sceneOf({ground(true, {{"flats", flats}})}));
    EXPECT_TRUE(log.contains("Terrain on '/Ground': flats[0].layer: unknown ground layer 'lava'")) << log.take();
    // The rest of the ground is still there, painted with the terrain's own layer.
    EXPECT_EQ(terrainOf(*rt).field().layers(20, 10)[static_cast<int>(eng::GroundLayer::Snow)], 255);
}

}  // namespace
