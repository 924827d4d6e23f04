// What the renderer is handed of the weather: the shown fog, and the particles of shown
// effects around the main camera only.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "frontend/view/SceneDraw.hpp"
#include "support/ServiceFixture.hpp"

using nlohmann::json;

namespace {

// `shown` switches the whole object on or off, not the Fog component alone.
json fog(const std::string& name, float density, bool shown = true) {
    return {{"name", name}, {"active", shown}, {"components", {{{"type", "Fog"}, {"color", {0.5, 0.5, 0.5, 1}}, {"density", density}}}}};
}

// The position is repeated as the centre of the expected particles below, so change both together.
json camera(bool orthographic) {
    return {{"name", "Cam"}, {"position", {5, 2, -3}}, {"components", {{{"type", "Camera"}, {"orthographic", orthographic}}}}};
}

// No kind is given, yet the test expects Snow, so these cases also lean on the effect's default
// kind.
json snow(const std::string& name, bool shown = true) {
    return {{"name", name}, {"active", shown}, {"components", {{{"type", "ParticleEffect"}, {"rate", 40}, {"area", {10, 10, 10}},
                                                                 {"fallSpeed", 2}}}}};
}

}  // namespace

// Each case loads a fresh scene and compares the fog handed over with the density of the last
// shown one. In the last case B comes later but is hidden, so A's 0.01 is expected.
TEST(WeatherDraw, TheLastShownFogInSceneOrderIsTheViewsElseNone) {
    struct Case {
        const char* what;
        std::vector<json> objects;
        std::optional<float> density;
    } cases[] = {
        {"none", {camera(false)}, std::nullopt},
        {"one", {camera(false), fog("A", 0.01f)}, 0.01f},
        {"the later of two (a level after the scene's own)", {camera(false), fog("A", 0.01f), fog("B", 0.02f)}, 0.02f},
        {"a hidden one does not count", {camera(false), fog("A", 0.01f), fog("B", 0.02f, false)}, 0.01f},
    };
    for (const Case& c : cases) {
        auto rt = test::serviceRuntime(test::sceneOf(json(c.objects)));
        const frontend::SceneDraw d = frontend::collectSceneDraw(rt->scene(), {1280, 720});
        // An assert, not an expect: the density check below dereferences the fog, which must not
        // be reached when it is absent.
        ASSERT_EQ(d.fog.has_value(), c.density.has_value()) << c.what;
        if (c.density) {
            EXPECT_FLOAT_EQ(d.fog->density, *c.density) << c.what;
        }
    }
}

TEST(WeatherDraw, ShownEffectsPutTheirParticlesAroundAPerspectiveMainCameraAtTheGameTime) {
    auto rt = test::serviceRuntime(test::sceneOf({camera(false), snow("Snow"), snow("Off", false)}));
    // 12.5 is the game time in seconds; the same value has to go to positionsAt below for the
    // particles to agree.
    const frontend::SceneDraw d = frontend::collectSceneDraw(rt->scene(), {1280, 720}, 12.5);
    ASSERT_EQ(d.particles.size(), 1u);  // the hidden one gives none
    const auto& effect = *rt->scene().resolvePath("/Snow")->getComponent<eng::ParticleEffect>();
    std::vector<glm::vec3> expected;
    // The expected positions come from the effect itself, asked for the same time and the camera's
    // position. They can be compared exactly because they depend on nothing else, such as earlier
    // frames.
    effect.positionsAt(12.5, {5, 2, -3}, expected);
    EXPECT_EQ(d.particles[0].positions, expected);
    EXPECT_EQ(d.particles[0].kind, eng::ParticleKind::Snow);

    // A map or HUD camera as the only view sees no weather.
    auto flat = test::serviceRuntime(test::sceneOf({camera(true), snow("Snow")}));
    // The snow is shown here as well, so only the orthographic camera can account for the empty
    // list.
    EXPECT_TRUE(frontend::collectSceneDraw(flat->scene(), {1280, 720}, 12.5).particles.empty());
}
