// The explorer's selectors name exactly the thing shown, whatever its name or its siblings'
// (a path, a child's index, a type's instance), and its steps read as a scenario file writes
// them.
#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "frontend/view/ScenarioStepText.hpp"
#include "tests/frontend/view/ExploredScene.hpp"

using nlohmann::json;

TEST(ScenarioStepText, SelectorsNameTheObjectAndComponentShown) {
    auto rt = test::exploredRuntime();
    eng::Scene& scene = rt->scene();
    eng::SceneObject& yard = *scene.resolvePath("/Yard");
    struct Case {
        const char* what;
        const eng::SceneObject* object;
        // Empty when no selector can single the object out, as the test of the twins below
        // expects.
        std::optional<std::string> selector;
    } objects[] = {
        {"a unique path", scene.resolvePath("/Yard/Truck"), "/Yard/Truck"},
        {"the first of two of one name", &yard.transform().child(2), "/Yard.children[2]"},
        {"the second of two", &yard.transform().child(3), "/Yard.children[3]"},
        {"a name a selector's path cannot hold", &yard.transform().child(4), "/Yard.children[4]"},
    };
    // Where a path would be ambiguous or unreadable, the selector falls back to the parent's path
    // and the child's index. Child 4 is "Sign.Board": a dot in a selector separates the object
    // from what follows, so that name cannot stand in a path.
    for (const Case& c : objects) EXPECT_EQ(frontend::objectSelector(scene, *c.object), c.selector) << c.what;

    const auto& parts = scene.resolvePath("/Yard/Truck")->components();
    EXPECT_EQ(frontend::componentSelector(scene, *parts[0]), "/Yard/Truck.Convoy");
    EXPECT_EQ(frontend::componentSelector(scene, *parts[1]), "/Yard/Truck.MeshRenderer");
    // Instances are counted from 0. The yard's two renderers are both on the truck, so the sphere
    // is number 1.
    EXPECT_EQ(frontend::componentSelector(scene, *parts[2]), "MeshRenderer#1") << "the second renderer of its object";
}

TEST(ScenarioStepText, AToplevelObjectSharingItsNameHasNoSelector) {
    auto rt = test::exploredRuntime(json::parse(R"({"format": 1, "objects": [{"name": "Twin"}, {"name": "Twin"}]})"));
    // A root has no parent to count children from, so the fallback to an index is not available
    // and the result is empty.
    EXPECT_EQ(frontend::objectSelector(rt->scene(), *rt->scene().roots()[1]), std::nullopt);
}

TEST(ScenarioStepText, StepsReadAsAScenarioFileWritesThem) {
    struct Case {
        json step;
        const char* text;
    } cases[] = {
        {frontend::checkStep("/Yard/Truck.Convoy.speed", 0.1f), R"({"expect": "/Yard/Truck.Convoy.speed", "eq": 0.1})"},
        {frontend::checkStep("/A.localPosition", json::array({1.5f, 0, -2})), R"({"expect": "/A.localPosition", "eq": [1.5, 0, -2]})"},
        {frontend::checkStep("/A.Convoy.lead", nullptr), R"({"expect": "/A.Convoy.lead", "eq": null})"},
        {frontend::setStep("/A.tag", "Player"), R"({"set": "/A.tag", "value": "Player"})"},
        {frontend::prefStep("coins", 300), R"({"pref": {"coins": 300}})"},
        {frontend::prefStep("Vehspeed1", 60.0f), R"({"pref": {"Vehspeed1": {"float": 60}}})"},
        {frontend::prefStep("name", std::string("Ann")), R"({"pref": {"name": "Ann"}})"},
    };
    // Compares text, so order and spacing count. A json object sorts its keys, which would put
    // "eq" before "expect"; stepText has to write them the other way round. It also has to shorten
    // floats: 0.1f held as a double is about 0.100000001, yet must read 0.1. The float preference
    // 60 is wrapped in {"float": ...} because a bare 60 would read as an integer, like the 300
    // above it.
    for (const Case& c : cases) EXPECT_EQ(frontend::stepText(c.step), c.text);
}
