// Lights, mesh renderers, trail ribbons and materials as scene files give them.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.hpp"
#include "engine/render/Fog.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleEffect.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "support/ServiceFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Puts the components on one root object named "O", which is why the tests below look up "/O" and
// expect errors that begin with "/O: ". The materials go beside the objects at the top of the
// scene; left out, the table is empty, so a renderer that names a material such as "steel" finds
// none.
json sceneWith(json components, json materials = json::object()) {
    json s = test::sceneOf({{{"name", "O"}, {"components", std::move(components)}}});
    s["materials"] = std::move(materials);
    return s;
}
}  // namespace

TEST(RenderData, EveryPropertyOfTheFormatLoadsAndReadsBack) {
    // The fractions here are sums of powers of two (0.0625, 0.75, 0.0078125), so they pass through
    // a float and back unchanged. A value such as 0.1 would come back slightly different and fail
    // the exact comparison below. Whole numbers are fine: the JSON library compares 30 and 30.0 by
    // value.
    const json comps = json::parse(R"([
      {"type": "Light", "enabled": false, "intensity": 2.5, "color": [1, 0.5, 0, 1], "kind": "spot", "range": 30},
      {"type": "MeshRenderer", "enabled": false, "shape": "capsule", "size": [1, 2, 1], "color": [0, 1, 0, 1], "material": "glass"},
      {"type": "TrailRenderer", "enabled": false, "time": 2, "width": 0.25, "color": [1, 1, 0, 0.5]},
      {"type": "ParticleEffect", "enabled": false, "kind": "rain", "rate": 900, "area": [30, 12, 40], "fallSpeed": 12,
       "size": 0.0625, "color": [0.5, 0.5, 1, 0.5]},
      {"type": "Fog", "enabled": false, "color": [0.5, 0.5, 0.75, 1], "density": 0.0078125}
    ])");
    // "glass" has to be declared, since a renderer that names an unknown material is a load error.
    auto rt = test::serviceRuntime(sceneWith(comps, {{"glass", {{"keywords", {"_EMISSION"}}}}}));
    SceneObject& o = *rt->scene().resolvePath("/O");
    for (const json& c : comps) {
        const Component* comp = nullptr;
        for (const auto& x : o.components())
            if (x->typeName() == c["type"].get<std::string>()) comp = x.get();
        // Stops the test before a null component is dereferenced. The search above relies on each
        // type standing once in the list.
        ASSERT_TRUE(comp) << c["type"];
        for (auto it = c.begin(); it != c.end(); ++it) {
            // "type" chooses the component's class; it is not looked up as one of its fields.
            if (it.key() == "type") continue;
            EXPECT_EQ(comp->typeInfo().field(it.key())->get(*comp), it.value()) << c["type"] << "." << it.key();
        }
    }
    // The loop compares text with text, so it would not notice a name tied to the wrong enumerator
    // if reading and writing agreed on the mistake. These checks pin the enumerators themselves.
    EXPECT_EQ(o.getComponent<Light>()->kind, LightKind::Spot);
    EXPECT_EQ(o.getComponent<MeshRenderer>()->shape, MeshShape::Capsule);
    EXPECT_EQ(o.getComponent<ParticleEffect>()->kind, ParticleKind::Rain);
    EXPECT_EQ(o.getComponent<Fog>()->density, 0.0078125f);
}

TEST(RenderData, AMaterialIsSharedByEveryRendererThatNamesIt) {
    json s = test::sceneOf({{{"name", "A"}, {"components", {{{"type", "MeshRenderer"}, {"material", "lamp"}}}}},
                            {{"name", "B"}, {"components", {{{"type", "MeshRenderer"}, {"material", "lamp"}}}}}});
    // The keyword list starts empty, so the keyword seen through B below can only have come from
    // A's call.
    s["materials"] = {{"lamp", {{"color", {1, 1, 1, 1}}, {"keywords", json::array()}}}};
    auto rt = test::serviceRuntime(s);
    auto& a = *rt->scene().resolvePath("/A")->getComponent<MeshRenderer>();
    auto& b = *rt->scene().resolvePath("/B")->getComponent<MeshRenderer>();
    // Switched on through A and off through B, so sharing is shown in both directions.
    a.material->enableKeyword("_EMISSION");
    EXPECT_TRUE(b.material->isKeywordEnabled("_EMISSION"));
    b.material->disableKeyword("_EMISSION");
    EXPECT_FALSE(a.material->isKeywordEnabled("_EMISSION"));
}

TEST(RenderData, BadValuesAreReportedWithObjectAndProperty) {
    // Each text is a part of the error, so it may end before the full message does. Text quoted
    // back is cut at 40 bytes: fifty z's return as forty and "...", while thirty-nine z's and a
    // two-byte letter are cut after that letter's first byte, which then shows as U+FFFD.
    const std::pair<json, std::string> cases[] = {
        {{{"type", "Light"}, {"kind", "area"}}, "/O: Light.kind: expected one of \"point\", \"spot\", \"directional\", got \"area\""},
        {{{"type", "Camera"}, {"clear", std::string(50, 'z')}}, "/O: Camera.clear: expected one of \"sky\", \"color\", \"depth\", \"none\", got \"" + std::string(40, 'z') + "\"..."},
        // Cut inside a two-byte character: still one plain error.
        {{{"type", "Camera"}, {"clear", std::string(39, 'z') + "\u00e9\u00e9"}}, "/O: Camera.clear: expected one of \"sky\", \"color\", \"depth\", \"none\", got \"" + std::string(39, 'z') + "\ufffd\"..."},
        {{{"type", "Camera"}, {"clear", 2}}, "/O: Camera.clear: expected one of \"sky\", \"color\", \"depth\", \"none\", got an integer"},
        {{{"type", "MeshRenderer"}, {"shape", "Box"}}, "/O: MeshRenderer.shape: expected one of \"box\""},
        {{{"type", "MeshRenderer"}, {"material", "steel"}}, "/O: MeshRenderer.material: no material 'steel'"},
        {{{"type", "TrailRenderer"}, {"time", "long"}}, "/O: TrailRenderer.time: expected number"},
        {{{"type", "Camera"}, {"orthographic", "yes"}}, "/O: Camera.orthographic: expected boolean"},
        {{{"type", "ParticleEffect"}, {"kind", "hail"}}, "/O: ParticleEffect.kind: expected one of \"snow\", \"rain\""},
        {{{"type", "ParticleEffect"}, {"rate", -5}}, "/O: ParticleEffect.rate: expected number of 0 or more, got -5"},
        {{{"type", "ParticleEffect"}, {"fallSpeed", "fast"}}, "/O: ParticleEffect.fallSpeed: expected number of 0 or more"},
        {{{"type", "ParticleEffect"}, {"size", -0.1}}, "/O: ParticleEffect.size: expected number of 0 or more"},
        {{{"type", "Fog"}, {"density", -0.01}}, "/O: Fog.density: expected number of 0 or more, got -0.01"},
        {{{"type", "Fog"}, {"color", "grey"}}, "/O: Fog.color: expected"},
    };
    for (const auto& [comp, expected] : cases) {
        auto errors = test::loadErrors(sceneWith({comp}));
        // One bad value must give exactly one error, and an empty list must end the test here,
        // before errors[0] is read.
        ASSERT_EQ(errors.size(), 1u) << comp.dump();
        EXPECT_NE(errors[0].find(expected), std::string::npos) << errors[0];
    }
}
