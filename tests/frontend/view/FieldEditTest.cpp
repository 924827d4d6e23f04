// Explorer edits go through the loader's reflection: what a scene file may set applies and
// becomes the "set" step a recording keeps; what a field refuses gets the very text the
// loader gives for that value in a scene file, and leaves the scene as it was, arrays and
// records included.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Light.hpp"
#include "engine/scene/SceneLoader.hpp"
#include "engine/scene/TypeInfo.hpp"
#include "frontend/view/FieldEdit.hpp"
#include "tests/frontend/view/ExploredScene.hpp"

namespace {

using nlohmann::json;
using frontend::FieldPart;
using frontend::FieldPlace;

// Throws on a wrong path, so a mistake in a test's own data names the path instead of crashing on
// a null pointer.
eng::SceneObject& at(eng::Runtime& rt, const std::string& path) {
    eng::SceneObject* o = rt.scene().resolvePath(path);
    if (!o) throw std::runtime_error("no " + path);
    return *o;
}

// Builds the place the explorer would edit: the first component of that type on the object, its
// field, then the steps inward. {true, 0, {}} steps to element 0 and {false, 0, "wait"} to a named
// part, so the two together on "stops" mean stops[0].wait. The place holds a plain pointer to the
// component, so the runtime has to outlive it.
FieldPlace place(eng::Runtime& rt, const std::string& path, const std::string& type, const std::string& field,
                 std::vector<FieldPart> parts = {}) {
    for (const auto& c : at(rt, path).components())
        if (c->typeInfo().name == type) return FieldPlace{c.get(), c->typeInfo().field(field), std::move(parts)};
    throw std::runtime_error("no " + type + " on " + path);
}

// The loader's errors for the yard with `edit` made to its document first.
std::string loaderError(const std::function<void(json&)>& edit) {
    // A fresh document for each call, so one case's damage does not reach the next.
    json doc = test::yardScene();
    edit(doc);
    try {
        // The runtime is dropped at once; what counts is whether loading throws.
        test::exploredRuntime(doc);
    } catch (const eng::SceneLoadError& e) {
        std::string all;
        // Lines are joined with a newline between them and none at the end, because the tests
        // compare this text whole with EditResult::error.
        for (const std::string& line : e.errors()) all += (all.empty() ? "" : "\n") + line;
        return all;
    }
    // Not an empty string: if the loader accepted the value, the comparison must fail even when
    // the edit gave no error text.
    return "(it loaded)";
}

// Goes by position in yardScene(): objects[1] is the yard and its child 0 the truck, whose
// components[0] is the Convoy. Reordering that scene would make the edits land elsewhere.
json& truck(json& doc) { return doc["objects"][1]["children"][0]; }

}  // namespace

TEST(FieldEdit, AValueASceneFileCouldGiveAppliesAndBecomesASetStep) {
    auto rt = test::exploredRuntime();
    struct Case {
        const char* what;
        std::string path, type, field;
        std::vector<FieldPart> parts;
        json value;
        const char* selector;
    } cases[] = {
        {"a number", "/Yard/Truck", "Convoy", "speed", {}, 4, "/Yard/Truck.Convoy.speed"},
        {"a reference by path", "/Yard/Truck", "Convoy", "lead", {}, "/Yard/Truck", "/Yard/Truck.Convoy.lead"},
        {"an array's element", "/Yard/Truck", "Convoy", "gaps", {{true, 1, {}}}, 5, "/Yard/Truck.Convoy.gaps[1]"},
        {"a record's part", "/Yard/Truck", "Convoy", "stops", {{true, 0, {}}, {false, 0, "wait"}}, 7, "/Yard/Truck.Convoy.stops[0].wait"},
        {"an enumeration", "/Yard/Loader", "Light", "kind", {}, "point", "/Yard/Loader.Light.kind"},
        {"the whole array", "/Yard/Truck", "Convoy", "gaps", {}, json::array({3, 4, 5}), "/Yard/Truck.Convoy.gaps"},
    };
    // The cases share one runtime, so their edits add up: gaps goes from [1, 2] to [1, 5] and then
    // to [3, 4, 5]. An element's case has to find the array still long enough.
    for (const Case& c : cases) {
        const FieldPlace p = place(*rt, c.path, c.type, c.field, c.parts);
        const frontend::EditResult r = frontend::writeField(*rt, p, c.value);
        ASSERT_TRUE(r.applied) << c.what << ": " << r.error;
        // JSON numbers compare by value, so the integer 4 equals the float read back from the
        // field.
        EXPECT_EQ(p.read(), c.value) << c.what;
        ASSERT_TRUE(r.step) << c.what;
        EXPECT_EQ(*r.step, (json{{"set", c.selector}, {"value", c.value}})) << c.what;
    }
    const auto* light = at(*rt, "/Yard/Loader").getComponent<eng::Light>();
    // Read from the typed member, past the reflection that both wrote and read the value above.
    EXPECT_EQ(light->kind, eng::LightKind::Point) << "the component itself changed";
}

TEST(FieldEdit, ARefusedValueGetsTheLoadersTextAndChangesNothing) {
    struct Case {
        const char* what;
        std::string path, type, field;
        json value;
        std::function<void(json&)> inFile;  // the same value written in the scene file
    } cases[] = {
        {"a word for a number", "/Yard/Truck", "Convoy", "speed", "fast",
         [](json& d) { truck(d)["components"][0]["speed"] = "fast"; }},
        {"a path to nothing", "/Yard/Truck", "Convoy", "lead", "/Yard/Nowhere",
         [](json& d) { truck(d)["components"][0]["lead"] = "/Yard/Nowhere"; }},
        {"an unknown enumerator", "/Yard/Loader", "Light", "kind", "laser",
         [](json& d) { d["objects"][1]["children"][1]["components"][0]["kind"] = "laser"; }},
        // The array is resized and its first element written before the second is refused.
        {"an array with a bad element", "/Yard/Truck", "Convoy", "gaps", json::array({9, "x", 9}),
         [](json& d) { truck(d)["components"][0]["gaps"] = json::array({9, "x", 9}); }},
        {"a record with a bad part", "/Yard/Truck", "Convoy", "stops", json::parse(R"([{"wait": 1, "at": "/Nope"}])"),
         [](json& d) { truck(d)["components"][0]["stops"] = json::parse(R"([{"wait": 1, "at": "/Nope"}])"); }},
    };
    for (const Case& c : cases) {
        // A new runtime for each case, so a trace left by one refusal cannot become the "before"
        // of the next.
        auto rt = test::exploredRuntime();
        const FieldPlace p = place(*rt, c.path, c.type, c.field);
        const json before = p.read();
        const frontend::EditResult r = frontend::writeField(*rt, p, c.value);
        EXPECT_FALSE(r.applied) << c.what;
        EXPECT_FALSE(r.step) << c.what;
        // The whole text must match, so the edit may neither add words of its own nor drop a line
        // the loader reports.
        EXPECT_EQ(r.error, loaderError(c.inFile)) << c.what;
        // Checks the text itself as well, since two equally wrong messages would pass the line
        // above. For the first case it must hold "yard.json: /Yard/Truck: Convoy.speed"; an index
        // or a part may follow, as in gaps[1].
        EXPECT_NE(r.error.find("yard.json: " + c.path + ": " + c.type + "." + c.field), std::string::npos) << r.error;
        // For the bad array this means [1, 2] again, both its length and its first element, not a
        // list of three starting with 9.
        EXPECT_EQ(p.read(), before) << c.what << ": the refused value left a trace";
    }
}

// The old target is kept as it was, not looked up again by its path, which here names two.
TEST(FieldEdit, ARefusedReferenceKeepsATargetItsPathCannotName) {
    auto rt = test::exploredRuntime();
    // The yard's children are Truck, Loader, Cone, Cone, so index 3 is the second cone.
    eng::SceneObject& secondCone = rt->scene().resolvePath("/Yard")->transform().child(3);
    auto* convoy = at(*rt, "/Yard/Truck").getComponent<test::Convoy>();
    // Set on the member directly, because writing the path "/Yard/Cone" could not say which cone
    // is meant.
    convoy->lead = &secondCone;
    const frontend::EditResult r = frontend::writeField(*rt, place(*rt, "/Yard/Truck", "Convoy", "lead"), "/Yard/Nowhere");
    EXPECT_FALSE(r.applied);
    // Compares the pointers: both cones have the same path, so a reference that slipped to the
    // first one would look the same as text.
    EXPECT_EQ(convoy->lead.get(), &secondCone);
}

// Object keys keep the scene file's names when written, while the step uses the selector's names:
// "position" becomes localPosition and "rotation" becomes euler. The cases run on one truck, and
// the refusals after the loop rely on the values it leaves.
TEST(FieldEdit, AnObjectsKeysAreTheSceneFilesAndSoAreTheirRefusals) {
    auto rt = test::exploredRuntime();
    eng::SceneObject& truckObject = at(*rt, "/Yard/Truck");
    struct Case {
        const char* key;
        json value;
        const char* selector;
    } applies[] = {
        {"position", json::array({1, 2, 3}), "/Yard/Truck.localPosition"},
        {"rotation", json::array({0, 90, 0}), "/Yard/Truck.euler"},
        {"scale", json::array({2, 2, 2}), "/Yard/Truck.scale"},
        {"tag", "Player", "/Yard/Truck.tag"},
        {"active", false, "/Yard/Truck.active"},
    };
    for (const Case& c : applies) {
        const frontend::EditResult r = frontend::writeObjectKey(*rt, truckObject, c.key, c.value);
        ASSERT_TRUE(r.applied) << c.key << ": " << r.error;
        // An exact comparison, so the rotation has to read back as 0, 90, 0 with no drift from
        // being stored.
        EXPECT_EQ(frontend::readObjectKey(truckObject, c.key), c.value) << c.key;
        ASSERT_TRUE(r.step);
        EXPECT_EQ((*r.step)["set"], c.selector);
    }
    EXPECT_FALSE(truckObject.activeSelf());

    const frontend::EditResult bad = frontend::writeObjectKey(*rt, truckObject, "position", "up");
    EXPECT_FALSE(bad.applied);
    EXPECT_EQ(bad.error, loaderError([](json& d) { truck(d)["position"] = "up"; }));
    // [1, 2, 3] is what the loop wrote, not the [1, 0, 2] of the scene file.
    EXPECT_EQ(frontend::readObjectKey(truckObject, "position"), json::array({1, 2, 3}));

    // A slash separates the names in a path, so an object with one in its name could not be
    // reached by path.
    const frontend::EditResult slash = frontend::writeObjectKey(*rt, truckObject, "name", "Big/Truck");
    EXPECT_FALSE(slash.applied);
    EXPECT_EQ(truckObject.name(), "Truck");
    const frontend::EditResult renamed = frontend::writeObjectKey(*rt, truckObject, "name", "Hauler");
    ASSERT_TRUE(renamed.applied);
    EXPECT_EQ((*renamed.step)["set"], "/Yard/Hauler.name") << "the selector names the object as it is now";
}

TEST(FieldEdit, AnElementPastTheEndIsNoPlaceToWrite) {
    auto rt = test::exploredRuntime();
    // gaps has two elements, so index 5 is well past the end. The place can still be built; it is
    // judged when it is used.
    const FieldPlace p = place(*rt, "/Yard/Truck", "Convoy", "gaps", {{true, 5, {}}});
    EXPECT_FALSE(p.writable());
    EXPECT_EQ(p.read(), nullptr);
    // Called in spite of writable() being false: writeField has to refuse by itself and not count
    // on its caller having asked.
    const frontend::EditResult r = frontend::writeField(*rt, p, 1);
    EXPECT_FALSE(r.applied);
    EXPECT_NE(r.error.find("Convoy.gaps[5]"), std::string::npos) << r.error;
}
