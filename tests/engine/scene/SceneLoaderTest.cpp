// Scene files: every field type, paths, and every error collected with file, object and field.
#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Loads scenes given as JSON through a real Runtime and checks the objects that come out, or the
// exact error text when loading fails. One sound scene serves as the base: tests load it unchanged
// or break chosen fields in their own copy. A helper turns the thrown error list into a plain
// return value, so a test can compare messages directly. The script type declared here receives
// the values, and its class and field names appear word for word in the expected messages.
enum class Corner { LeftBottom, RightTop };

// Target for the field kinds the loader can fill. Defaults such as RightTop, None and 0 differ
// from what the base scene sets, so a field the loader skipped would show in the checks.
struct Wiring : Script {
    static constexpr const char* TypeName = "Wiring";
    std::vector<Ref<SceneObject>> Levels;
    Ref<test::Recorder> recorder;
    Ref<SceneObject> sibling;
    Ref<SceneObject> optional;
    glm::vec3 offset{0};
    glm::vec4 tint{1};
    KeyCode key = KeyCode::None;
    Corner corner = Corner::RightTop;
    Sprite icon;
    std::vector<int> Leveltime;
    std::vector<std::string> texts;
    float speed = 0;
    std::shared_ptr<Material> material;
    static void reflect(Reflector& r) {
        // The two options are checked apart: a missing field gives "required, but left out", a
        // list of another length gives "expected 2 entries, got 1".
        r.field("Levels", &Wiring::Levels, {.required = true, .size = 2});
        r.field("recorder", &Wiring::recorder);
        r.field("sibling", &Wiring::sibling);
        r.field("optional", &Wiring::optional);
        r.field("offset", &Wiring::offset);
        r.field("tint", &Wiring::tint);
        r.field("key", &Wiring::key);
        // These strings work in both directions: the loader accepts them in a scene, and the
        // reflected field's get returns them.
        r.enumField("corner", &Wiring::corner, {{"LeftBottom", Corner::LeftBottom}, {"RightTop", Corner::RightTop}});
        r.field("icon", &Wiring::icon);
        r.field("Leveltime", &Wiring::Leveltime);
        r.field("texts", &Wiring::texts);
        r.field("speed", &Wiring::speed);
        r.field("material", &Wiring::material);
    }
};

// The table is built on the first call and handed out by reference afterwards, so the component
// types are registered once however many Runtimes the tests create. A type name not added here is
// reported as an unknown component type.
TypeRegistry& types() {
    static TypeRegistry t = [] {
        TypeRegistry r;
        r.add<test::Recorder>().add<Wiring>();
        return r;
    }();
    return t;
}

// Parses anew on each call, so a test may edit its result without touching another's. Tests reach
// Me by position, as objects[2], children[1], components[0]; put new objects after these or those
// indexes will point elsewhere.
json goodScene() {
    return json::parse(R"({
      "format": 1, "name": "Fixture",
      "materials": {"glass": {"color": [1, 1, 1, 0.5], "keywords": ["_EMISSION"]}},
      "objects": [
        {"name": "Levels", "children": [{"name": "Level0"}, {"name": "Level1", "active": false}]},
        {"name": "Rec", "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Recorder", "label": "x"}]},
        {"name": "Holder", "children": [
           {"name": "Brother"},
           {"name": "Me", "components": [{"type": "Wiring",
              "Levels": ["/Levels/Level0", "/Levels/Level1"], "recorder": "/Rec", "sibling": "../Brother",
              "optional": null, "offset": [1, 2, 3], "tint": [1, 0, 0, 1], "key": "LeftShift",
              "corner": "LeftBottom", "icon": "coin", "Leveltime": [60, 90], "texts": ["a", "b"],
              "speed": 3, "material": "glass"}]}
        ]}
      ]})");
}

// An empty result means the scene loaded. Warnings are not returned, they go to the log, and an
// exception of another type passes through and fails the calling test.
std::vector<std::string> loadErrors(const json& scene, bool strict = false) {
    Runtime rt(types(), {.strict = strict});
    rt.scenes().addInline(0, "fixture.json", scene);
    try {
        rt.loadSceneNow(0);
    } catch (const SceneLoadError& e) {
        EXPECT_FALSE(rt.hasScene());  // nothing half-loaded
        return e.errors();
    }
    return {};
}
}  // namespace

TEST(SceneLoader, ReadsEveryFieldKindAndResolvesPaths) {
    Runtime rt(types());
    rt.scenes().addInline(0, "fixture.json", goodScene());
    rt.loadSceneNow(0);
    Scene& s = rt.scene();
    EXPECT_EQ(s.name(), "Fixture");
    // at(0) throws if the component was not created, where plain indexing would read past the end.
    auto* w = s.componentsOfType<Wiring>().at(0);
    // Must stop the test on failure, because the next check indexes the second entry.
    ASSERT_EQ(w->Levels.size(), 2u);
    EXPECT_EQ(w->Levels[1]->path(), "/Levels/Level1");
    EXPECT_EQ(w->recorder->label, "x");
    // The scene says "../Brother": from Me, ".." leads to Holder and then down to its child.
    EXPECT_EQ(w->sibling->name(), "Brother");
    // An explicit null is accepted for a reference and leaves it empty.
    EXPECT_FALSE(w->optional);
    EXPECT_EQ(w->offset, glm::vec3(1, 2, 3));
    EXPECT_EQ(w->key, KeyCode::LeftShift);
    EXPECT_EQ(w->corner, Corner::LeftBottom);
    EXPECT_EQ(w->icon.name, "coin");
    // The sprite is only a placeholder here, yet it keeps the requested name and the load does not
    // fail over it.
    EXPECT_TRUE(w->icon.placeholder);
    EXPECT_EQ(w->Leveltime, (std::vector<int>{60, 90}));
    EXPECT_FLOAT_EQ(w->speed, 3.0f);  // an integer is accepted for a float
    ASSERT_TRUE(w->material);
    // The field holds just the name "glass"; the keyword shows that it was matched to the entry in
    // the scene's materials table.
    EXPECT_TRUE(w->material->isKeywordEnabled("_EMISSION"));
    SceneObject* rec = s.resolvePath("/Rec");
    EXPECT_EQ(rec->tag(), "Player");
    EXPECT_NEAR(rec->transform().localEulerAngles().y, 90.0f, 1e-3f);
    // Path lookup must find inactive objects too, since Level1 is loaded with active set to false.
    EXPECT_FALSE(s.resolvePath("/Levels/Level1")->activeSelf());

    // The reflection table reads values back in the file's own form.
    EXPECT_EQ(w->typeInfo().field("sibling")->get(*w), "/Holder/Brother");
    EXPECT_EQ(w->typeInfo().field("corner")->get(*w), "LeftBottom");
    // Wiring does not list "enabled" in its own reflect, but the type info still finds it. The
    // scene leaves it out, so true is its default.
    EXPECT_EQ(w->typeInfo().field("enabled")->get(*w), true);
}

TEST(SceneLoader, CollectsEveryErrorWithFileObjectAndField) {
    json s = goodScene();
    json& me = s["objects"][2]["children"][1]["components"][0];
    me["recorder"] = "/Nobody";
    me["speed"] = "fast";
    // 60 is valid and 1.5 is not, so the message has to name index 1 rather than the whole list.
    me["Leveltime"] = {60, 1.5};
    me["bogus"] = 1;
    me["key"] = "Hyper";
    // One component beyond the float range makes the whole vector invalid, so the message
    // describes the array and not the number.
    me["offset"] = {1, 1e300, 0};
    // The innermost pair becomes an object, and the extra braces around it make a list holding
    // that one component.
    s["objects"].push_back({{"name", "X"}, {"components", {{{"type", "Unknown"}}}}});
    s["objects"].push_back({{"name", "Dup"}});
    // Two objects sharing a name are no error in themselves; only the reference to "/Dup" below
    // is, because it cannot pick one.
    s["objects"].push_back({{"name", "Dup"}});
    // Walks down from s again instead of using me, so it does not rely on that reference after the
    // push_back calls, which can move the elements of objects.
    s["objects"][2]["children"][1]["components"][0]["sibling"] = "/Dup";
    // Gives two errors for one object: the loader must go on to its keys after refusing the name.
    s["objects"].push_back({{"name", "Bad/Name"}, {"colour", 1}});

    const auto errors = loadErrors(s);
    const std::vector<std::string> expected = {
        "fixture.json: /Holder/Me: Wiring.key: expected key name, got a string",
        "fixture.json: /Holder/Me: Wiring.offset: expected [x, y, z], got an array",
        "fixture.json: /Holder/Me: Wiring.Leveltime[1]: expected integer, got a number",
        "fixture.json: /Holder/Me: Wiring.speed: expected number, got a string",
        "fixture.json: /Holder/Me: Wiring has no field 'bogus'",
        "fixture.json: /X: unknown component type 'Unknown'",
        "fixture.json: /Bad/Name: a name may not be empty or contain '/'",
        "fixture.json: /Bad/Name: colour: unknown object key \"colour\"",
        "fixture.json: /Holder/Me: Wiring.recorder: no object at '/Nobody'",
        "fixture.json: /Holder/Me: Wiring.sibling: path '/Dup' names 2 objects",
    };
    // Order is left open. The expected lines all differ, so finding each one and then matching the
    // count rules out extra messages.
    for (const auto& e : expected) EXPECT_NE(std::find(errors.begin(), errors.end(), e), errors.end()) << e;
    EXPECT_EQ(errors.size(), expected.size());
}

TEST(SceneLoader, RequiredReferencesAndSizesWarnByDefaultAndFailWhenStrict) {
    json s = goodScene();
    json& me = s["objects"][2]["children"][1]["components"][0];
    me.erase("Levels");
    {
        // Has to exist before the load, or the warning would be logged before anything captures
        // it.
        LogCapture log;
        EXPECT_TRUE(loadErrors(s).empty());
        EXPECT_TRUE(log.contains("fixture.json: /Holder/Me: Wiring.Levels: required, but left out"));
    }
    // Strict mode turns the same text from a logged warning into a load error.
    EXPECT_EQ(loadErrors(s, true), std::vector<std::string>{"fixture.json: /Holder/Me: Wiring.Levels: required, but left out"});
    me["Levels"] = {"/Levels/Level0"};
    EXPECT_EQ(loadErrors(s, true), std::vector<std::string>{"fixture.json: /Holder/Me: Wiring.Levels: expected 2 entries, got 1"});
}

TEST(SceneLoader, BadDocumentsAreReportedNotCrashedOn) {
    const json cases[] = {json::array(), json("scene"), json{{"format", 2}}, json{{"objects", 3}},
                          json{{"objects", {1, "x", nullptr}}}, json{{"objects", {{{"name", 5}}}}},
                          json{{"objects", {{{"name", "A"}, {"children", {{{"name", "B"}, {"persistent", true}}}}}}}},
                          json{{"materials", {{"m", {{"color", "red"}}}}}}};
    // Only the presence of an error is checked. Anything thrown other than SceneLoadError would
    // escape the helper and fail the test.
    for (const json& c : cases) EXPECT_FALSE(loadErrors(c).empty()) << c.dump();
}

TEST(SceneLoader, AFileThatIsNotJsonNamesTheLineAndColumn) {
    const auto path = std::filesystem::temp_directory_path() / "constructsim-broken-scene.json";
    {
        // The temporary stream is destroyed at the end of this statement, so the text is flushed
        // and closed before the loader opens the file. The doubled comma sits on the third line.
        std::ofstream(path) << "{\n  \"objects\": [\n    {\"name\": \"A\",,}\n  ]\n}\n";
    }
    Runtime rt(types());
    rt.scenes().addFile(0, path);
    try {
        rt.loadSceneNow(0);
        FAIL();
    } catch (const SceneLoadError& e) {
        EXPECT_NE(e.errors()[0].find("line 3, column"), std::string::npos) << e.errors()[0];
    }
    std::filesystem::remove(path);
    // Adding a missing file succeeds; the failure appears only when the scene is loaded.
    rt.scenes().addFile(1, "/nonexistent/scene.json");
    EXPECT_THROW(rt.loadSceneNow(1), SceneLoadError);
}

TEST(SceneLoader, NamedOperationsCheckTheirArgument) {
    Runtime rt(types());
    rt.scenes().addInline(0, "fixture.json", goodScene());
    rt.loadSceneNow(0);
    auto* rec = rt.scene().componentsOfType<test::Recorder>()[0];
    // Cleared after the load, so that the comparison below sees only what the operations write.
    test::journal().clear();
    const TypeInfo& t = rec->typeInfo();
    rt.callOp(*rec, *t.op("Add"), OpArg{3});
    rt.callOp(*rec, *t.op("Say"), OpArg{std::string("hi")});
    LogCapture log;
    // A missing argument is logged, not thrown, and the operation does not run: count stays at 3
    // and the journal keeps two entries.
    rt.callOp(*rec, *t.op("Add"), OpArg{});
    EXPECT_EQ(rec->count, 3);
    EXPECT_EQ(test::journal(), (std::vector<std::string>{"x:Add3", "x:Sayhi"}));
    EXPECT_TRUE(log.contains("operation Add takes an integer, was given no argument"));
}

TEST(SceneLoader, ANumberBeyondTheFloatRangeIsAnErrorNotAnOverflow) {
    json s = goodScene();
    // 1e300 fits a double but not a float, whose largest value is about 3.4e38, so narrowing it
    // unchecked would not keep the number.
    s["objects"][2]["children"][1]["components"][0]["speed"] = 1e300;
    EXPECT_EQ(loadErrors(s), std::vector<std::string>{
                                 "fixture.json: /Holder/Me: Wiring.speed: expected number, got a number beyond the float range"});
}
