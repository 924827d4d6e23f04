// The object, transform and material tables: the scene file's keys land on the properties a
// selector reads (its "position" and "rotation" are local), and a bad value is one fault
// whichever way it comes in.
#include <gtest/gtest.h>

#include "engine/scene/LoadContext.hpp"
#include "engine/scene/Material.hpp"
#include "engine/scene/ObjectProperties.hpp"
#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {

// Loads small scenes and compares what their keys produced with what the property tables read
// back. loadErrors loads a scene in a new Runtime and returns the messages, or an empty list when
// it loads, which lets the table of bad values compare complete lists. The last test skips the
// scene file and sets material properties directly, with a LoadContext to collect the faults.
std::vector<std::string> loadErrors(const json& scene) {
    Runtime rt(test::registry());
    rt.scenes().addInline(0, "fixture.json", scene);
    try {
        rt.loadSceneNow(0);
    } catch (const SceneLoadError& e) {
        return e.errors();
    }
    return {};
}

// The array check comes first because the loop indexes the value. Being an ASSERT, it leaves only
// this helper on failure, and the calling test goes on. The tolerance absorbs rounding from the
// rotations.
void expectNear(const json& got, glm::vec3 want) {
    ASSERT_TRUE(got.is_array()) << got.dump();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i].get<float>(), want[i], 1e-4f) << got.dump();
}

}  // namespace

TEST(ObjectProperties, FileKeysAreLocalAndReadBackThroughTheSelectorProperties) {
    auto rt = test::runtimeWith(json::parse(R"({"format": 1, "objects": [
      {"name": "Arm", "position": [10, 0, 0], "rotation": [0, 90, 0], "children": [
        {"name": "Hand", "position": [1, 0, 0], "rotation": [0, 45, 0], "scale": [2, 2, 2],
         "tag": "Grip", "active": false}]}]})"));
    SceneObject& hand = *rt->scene().resolvePath("/Arm/Hand");
    const auto& tr = transformProperties();
    expectNear(tr.find("localPosition")->get(hand.transform()), {1, 0, 0});
    // The hand's own turn is 45 degrees; with the arm's 90 its turn in the world would be 135, so
    // this value shows that euler is local.
    expectNear(tr.find("euler")->get(hand.transform()), {0, 45, 0});
    expectNear(tr.find("scale")->get(hand.transform()), {2, 2, 2});
    // The arm's 90 degree turn about y carries the local (1, 0, 0) to (0, 0, -1), and adding the
    // arm's (10, 0, 0) gives (10, 0, -1). Without the turn it would be (11, 0, 0).
    expectNear(tr.find("position")->get(hand.transform()), {10, 0, -1});  // the parent turned it
    const auto& obj = sceneObjectProperties();
    EXPECT_EQ(obj.find("tag")->get(hand), "Grip");
    EXPECT_EQ(obj.find("active")->get(hand), false);
    EXPECT_EQ(obj.find("parent")->get(hand), "/Arm");
    EXPECT_EQ(obj.find("children")->get(*rt->scene().resolvePath("/Arm")), json::array({"/Arm/Hand"}));
    for (const char* readOnly : {"shown", "exists", "childCount", "children"}) EXPECT_TRUE(obj.find(readOnly)->readOnly()) << readOnly;

    // Every file key names a writable property of its table.
    for (const FileKey& k : objectFileKeys()) {
        // onTransform picks the table to look in. The lookup is tested before readOnly() is
        // called, so a key that names no property counts as not writable instead of dereferencing
        // null.
        const bool writable = k.onTransform ? tr.find(k.property) && !tr.find(k.property)->readOnly()
                                            : obj.find(k.property) && !obj.find(k.property)->readOnly();
        EXPECT_TRUE(writable) << k.key;
    }
}

TEST(ObjectProperties, BadFileValuesAreReportedAsComponentFieldsAre) {
    // A null object or null materials leaves that part out of the scene. The 1 for active is not
    // converted to a boolean. "euler" is a property name but not a file key, since the file spells
    // it "rotation". For keywords the message names the type of the whole value, so a list with
    // one bad element still reads "got an array".
    const struct {
        json object;
        json materials;
        std::string error;
    } cases[] = {
        {{{"name", "O"}, {"active", 1}}, nullptr, "fixture.json: /O: active: expected boolean, got an integer"},
        {{{"name", "O"}, {"tag", false}}, nullptr, "fixture.json: /O: tag: expected string, got a boolean"},
        {{{"name", "O"}, {"rotation", {0, 1}}}, nullptr, "fixture.json: /O: rotation: expected [x, y, z], got an array"},
        {{{"name", "O"}, {"euler", {0, 1, 2}}}, nullptr, "fixture.json: /O: euler: unknown object key \"euler\""},
        {nullptr, {{"m", {{"keywords", {"_A", 1}}}}}, "fixture.json: materials: m.keywords: expected an array of strings, got an array"},
        {nullptr, {{"m", {{"color", "red"}}}}, "fixture.json: materials: m.color: expected [r, g, b, a], got a string"},
        {nullptr, {{"m", {{"name", "n"}}}}, "fixture.json: materials: m.name: unknown material key \"name\""},
    };
    for (const auto& c : cases) {
        json scene{{"format", 1}, {"objects", json::array()}};
        if (!c.object.is_null()) scene["objects"].push_back(c.object);
        if (!c.materials.is_null()) scene["materials"] = c.materials;
        // Comparing the complete list means that one bad value gives exactly one message, with no
        // follow-up errors.
        EXPECT_EQ(loadErrors(scene), std::vector<std::string>{c.error}) << c.error;
    }
}

TEST(ObjectProperties, MaterialKeywordsAreASetAndAFaultLeavesTheMaterialAsItWas) {
    Runtime rt(test::registry());
    rt.scenes().addInline(0, "fixture.json", test::emptyScene());
    rt.loadSceneNow(0);
    // Faults from set() gather in this context instead of being thrown, so the two bad calls below
    // can run one after the other and be counted together.
    LoadContext ctx("fixture.json", rt.scene(), false);
    Material m;
    m.name = "glass";
    const auto& props = materialProperties();
    // The repeated "_A" is dropped and the order of first appearance stays.
    props.find("keywords")->set(m, json{"_A", "_B", "_A"}, ctx);
    EXPECT_EQ(m.keywords, (std::vector<std::string>{"_A", "_B"}));
    // "_C" would be valid alone, but the 2 spoils the list, so neither may reach the material.
    props.find("keywords")->set(m, json{"_C", 2}, ctx);
    props.find("color")->set(m, json{1, 2}, ctx);
    EXPECT_EQ(ctx.errors().size(), 2u);
    EXPECT_EQ(m.keywords, (std::vector<std::string>{"_A", "_B"}));
    // Still the all-ones colour the material was constructed with, since the two-element list was
    // refused.
    EXPECT_EQ(m.color, glm::vec4(1.0f));
    EXPECT_TRUE(props.find("name")->readOnly());
    EXPECT_EQ(props.find("name")->get(m), "glass");
}
