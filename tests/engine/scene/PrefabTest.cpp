// Prefab instances: the copy with the instance's own values, added parts, overrides,
// prefab-root paths, nesting, joined materials, and errors that name the chain of files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/EngineFixture.hpp"

using namespace eng;
using nlohmann::json;

namespace {
// Writes prefab files to a temporary folder, loads scenes that use them and checks the resulting
// objects or the load errors. Needs is a script whose one reference is required, which lets a test
// leave it out of the prefab and supply it from the instance. PrefabFiles must exist first,
// because load() hands its root to the scenes before loading. load() lets SceneLoadError through,
// and loadErrors() turns it into a list of messages. Much of the checking is about where a path
// beginning with "/" starts, which depends on the file it is written in.
struct Needs : Script {
    static constexpr const char* TypeName = "Needs";
    Ref<SceneObject> target;
    static void reflect(Reflector& r) { r.field("target", &Needs::target, {.required = true}); }
};

// Built on first use and then shared by the tests of this process. add() returns the registry, so
// the two registrations can be chained.
TypeRegistry& types() {
    static TypeRegistry t = [] {
        TypeRegistry r;
        r.add<test::Recorder>().add<Needs>();
        return r;
    }();
    return t;
}

// A folder of prefab files, written fresh for each test.
struct PrefabFiles {
    // The process id separates runs that happen side by side, and the test's name separates tests
    // within one run, so no test finds another's prefab files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("constructsim-prefabs-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    PrefabFiles() { std::filesystem::create_directories(root / "prefabs"); }
    ~PrefabFiles() { std::filesystem::remove_all(root); }
    // The name is relative to the root and includes "prefabs/", the same spelling a scene uses in
    // its "prefab" key. The constructor has already made that folder.
    void write(const std::string& name, const json& doc) const { std::ofstream(root / name) << doc.dump(1); }
    // One top-level object as a prefab file.
    void prefab(const std::string& name, const json& object, const json& materials = nullptr) const {
        // json::array makes a list of one out of the single object. A file with another number of
        // objects has to go through write() instead.
        json doc{{"format", 1}, {"objects", json::array({object})}};
        if (!materials.is_null()) doc["materials"] = materials;
        write(name, doc);
    }
};

// objects must already be an array here, unlike in prefab(), which wraps a single object. Null
// materials leave the key out.
json scene(const json& objects, const json& materials = nullptr) {
    json s{{"format", 1}, {"objects", objects}};
    if (!materials.is_null()) s["materials"] = materials;
    return s;
}

std::unique_ptr<Runtime> load(const PrefabFiles& files, const json& doc, bool strict = false) {
    auto rt = std::make_unique<Runtime>(types(), RuntimeOptions{.strict = strict});
    // The root has to be set before the load, because the prefab paths in the document are
    // relative to it.
    rt->scenes().setRoot(files.root);
    // This name is what the expected error messages begin with.
    rt->scenes().addInline(0, "scene.json", doc);
    rt->loadSceneNow(0);
    return rt;
}

std::vector<std::string> loadErrors(const PrefabFiles& files, const json& doc, bool strict = false) {
    try {
        // The loaded Runtime is dropped at once; only whether loading threw matters here.
        load(files, doc, strict);
    } catch (const SceneLoadError& e) {
        return e.errors();
    }
    return {};
}

// A car: its lamp switches itself on through a prefab-root path.
json car() {
    // Its references run both ways: the root's "/Body/Lamp" goes down to the lamp, and the lamp's
    // "/" goes back up to the root. Every instance has to resolve both within its own copy.
    return json::parse(R"({"name": "Car", "tag": "Vehicle", "position": [1, 1, 1],
      "components": [{"type": "Recorder", "label": "car", "showOnStart": "/Body/Lamp"}],
      "children": [{"name": "Body", "children": [{"name": "Lamp", "active": false,
                                  "components": [{"type": "Recorder", "label": "lamp", "showOnStart": "/"}]}]}]})");
}
// The first test puts this in both the prefab and the scene: equal definitions under one name are
// joined. The error table pairs it with a blue "paint", which is refused.
const json kPaint = json::parse(R"({"paint": {"color": [1, 0, 0, 1]}})");
}  // namespace

TEST(Prefab, InstancesCopyTheRootWithTheirOwnValuesPartsAndOverrides) {
    PrefabFiles files;
    files.prefab("prefabs/Car.json", car(), kPaint);
    // Car1 changes only its position, while Car2 uses every way to differ. Override keys are paths
    // from the instance's root, with "." for the root itself. Inside an override, object keys such
    // as "active" stand beside component names such as "Recorder", which hold that component's
    // fields.
    const json doc = scene(json::parse(R"([{"name": "Traffic", "children": [
        {"name": "Car1", "prefab": "prefabs/Car.json", "position": [5, 0, 0]},
        {"name": "Car2", "prefab": "prefabs/Car.json", "active": false,
         "components": [{"type": "Recorder", "label": "extra"}],
         "children": [{"name": "Trailer"}],
         "overrides": {".": {"tag": "AI"},
                       "Body/Lamp": {"active": true, "scale": [2, 2, 2],
                                     "Recorder": {"label": "lit", "showOnStart": "/Traffic/Car1"}}}}]}])"),
                           kPaint);
    auto rt = load(files, doc);
    Scene& s = rt->scene();
    SceneObject* car1 = s.resolvePath("/Traffic/Car1");
    SceneObject* car2 = s.resolvePath("/Traffic/Car2");
    ASSERT_TRUE(car1 && car2);
    EXPECT_EQ(car1->tag(), "Vehicle");  // the root's own, where the instance says nothing
    // The instance's position replaces the prefab's (1, 1, 1) and is not added to it, which would
    // give (6, 1, 1). Car2 states none and keeps (1, 1, 1).
    EXPECT_EQ(car1->transform().localPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(car2->transform().localPosition(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(car2->activeSelf());
    EXPECT_EQ(car2->tag(), "AI");

    // "/" inside the prefab starts at each instance's root.
    auto* rec1 = car1->getComponent<test::Recorder>();
    EXPECT_EQ(rec1->showOnStart->path(), "/Traffic/Car1/Body/Lamp");
    // A lone "/" means the instance's root object itself.
    EXPECT_EQ(s.resolvePath("/Traffic/Car1/Body/Lamp")->getComponent<test::Recorder>()->showOnStart->path(),
              "/Traffic/Car1");
    // Car2 carries two Recorders; getComponent gives the first, which is the prefab's own.
    EXPECT_EQ(car2->getComponent<test::Recorder>()->showOnStart->path(), "/Traffic/Car2/Body/Lamp");

    // Added parts come after the prefab's own; override values read like the scene's paths.
    ASSERT_EQ(car2->transform().children().size(), 2u);
    EXPECT_EQ(car2->transform().children()[1]->name(), "Trailer");
    const auto recs = car2->getComponents<test::Recorder>();
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1]->label, "extra");
    SceneObject* lamp2 = s.resolvePath("/Traffic/Car2/Body/Lamp");
    EXPECT_TRUE(lamp2->activeSelf());
    EXPECT_EQ(lamp2->transform().localScale(), glm::vec3(2, 2, 2));
    EXPECT_EQ(lamp2->getComponent<test::Recorder>()->label, "lit");
    // This override is written in the scene's file, so its "/" starts at the scene's top and can
    // reach a different instance. Read from Car2's root, the path would lead nowhere.
    EXPECT_EQ(lamp2->getComponent<test::Recorder>()->showOnStart->path(), "/Traffic/Car1");
    // The prefab's material joined the scene's table.
    EXPECT_EQ(s.materials().at("paint")->color, glm::vec4(1, 0, 0, 1));
}

TEST(Prefab, PrefabsNestAndEachRootPathStaysInItsOwnFile) {
    PrefabFiles files;
    files.prefab("prefabs/Car.json", car(), kPaint);
    // The convoy holds two cars and refers to parts of them, so paths from two prefab files meet
    // in one hierarchy. The override on Tail replaces the lamp's "/", which in the car's file
    // would mean Tail itself.
    files.prefab("prefabs/Convoy.json", json::parse(R"({"name": "Convoy",
        "components": [{"type": "Recorder", "label": "convoy", "showOnStart": "/Lead/Body"}],
        "children": [{"name": "Lead", "prefab": "prefabs/Car.json"},
                     {"name": "Tail", "prefab": "prefabs/Car.json",
                      "overrides": {"Body/Lamp": {"Recorder": {"showOnStart": "/Lead"}}}}]})"));
    auto rt = load(files, scene(json::parse(R"([{"name": "Road", "children": [
        {"name": "C", "prefab": "prefabs/Convoy.json", "overrides": {"Tail": {"position": [0, 0, -8]}}}]}])")));
    Scene& s = rt->scene();
    // "/Lead/Body" is written in the convoy's file, so it starts at C and continues into the
    // nested car.
    EXPECT_EQ(s.resolvePath("/Road/C")->getComponent<test::Recorder>()->showOnStart->path(), "/Road/C/Lead/Body");
    // "/Body/Lamp" comes from the car's file and starts at Lead, the nested instance, not at C.
    EXPECT_EQ(s.resolvePath("/Road/C/Lead")->getComponent<test::Recorder>()->showOnStart->path(),
              "/Road/C/Lead/Body/Lamp");
    // An override written in the convoy's file reads "/" as the convoy's root.
    EXPECT_EQ(s.resolvePath("/Road/C/Tail/Body/Lamp")->getComponent<test::Recorder>()->showOnStart->path(),
              "/Road/C/Lead");
    // The scene's override reaches through the convoy to the nested car, and its position takes
    // the place of the prefab's (1, 1, 1).
    EXPECT_EQ(s.resolvePath("/Road/C/Tail")->transform().localPosition(), glm::vec3(0, 0, -8));
}

TEST(Prefab, OverridesCanSupplyWhatThePrefabLeavesToItsInstances) {
    PrefabFiles files;
    // The required target is left out on purpose, so this prefab depends on each instance to
    // supply it.
    files.prefab("prefabs/Sensor.json", json::parse(R"({"name": "Sensor", "components": [{"type": "Needs"}]})"));
    const json wired = scene(json::parse(R"([{"name": "Goal"},
        {"name": "S1", "prefab": "prefabs/Sensor.json", "overrides": {".": {"Needs": {"target": "/Goal"}}}}])"));
    // Loading strictly succeeds only if required fields are checked after the overrides are
    // applied; checked earlier, the bare prefab would already fail.
    auto rt = load(files, wired, true);
    EXPECT_EQ(rt->scene().resolvePath("/S1")->getComponent<Needs>()->target->name(), "Goal");

    json bare = wired;
    // Index 1 is S1, as Goal comes first. Taking away its overrides leaves the target unset, and
    // that must be the one error.
    bare["objects"][1].erase("overrides");
    EXPECT_EQ(loadErrors(files, bare, true),
              std::vector<std::string>{"scene.json: /S1 (prefabs/Sensor.json): Needs.target: required, but left out"});
}

TEST(Prefab, ErrorsNameTheChainOfFilesAndThePath) {
    PrefabFiles files;
    files.prefab("prefabs/Car.json", car(), kPaint);
    // No Truck.json is written in this test, so loading the depot fails one file further down.
    files.prefab("prefabs/Depot.json", json::parse(R"({"name": "Depot", "children": [
        {"name": "Bay", "children": [{"name": "Truck", "prefab": "prefabs/Truck.json"}]}]})"));
    // A and B each contain the other, so expanding them would never end. The load has to stop when
    // A comes round again and name the loop.
    files.prefab("prefabs/A.json", json::parse(R"({"name": "A", "children": [{"name": "B", "prefab": "prefabs/B.json"}]})"));
    files.prefab("prefabs/B.json", json::parse(R"({"name": "B", "children": [{"name": "A", "prefab": "prefabs/A.json"}]})"));
    // Holds two separate faults, a path that climbs out of the prefab and one that finds nothing
    // inside it. Both are expected from the same load, so the table lists this prefab twice.
    files.prefab("prefabs/Leaky.json", json::parse(R"({"name": "Leaky", "components": [
        {"type": "Recorder", "showOnStart": "../Outside"}, {"type": "Recorder", "showOnStart": "/Nowhere"}]})"));
    // Uses write() because prefab() can only make files with a single object.
    files.write("prefabs/Two.json", json::parse(R"({"format": 1, "objects": [{"name": "X"}, {"name": "Y"}]})"));

    struct Case {
        json object;
        std::string error;
        json materials = nullptr;
    };
    // Messages read from the outside in: the scene's file, the instance's path with its prefab in
    // brackets, then the path within that prefab. For the cycle this gives /L/A1 in the scene, /B
    // in A.json and /A in B.json. An override path cannot climb either, so ".." counts as no such
    // object even though the instance has a parent.
    const Case cases[] = {
        {json::parse(R"({"name": "D", "prefab": "prefabs/Depot.json"})"),
         "scene.json: /L/D (prefabs/Depot.json): /Bay/Truck: prefab 'prefabs/Truck.json': cannot read the file: No such file or directory"},
        {json::parse(R"({"name": "A1", "prefab": "prefabs/A.json"})"),
         "scene.json: /L/A1 (prefabs/A.json): /B (prefabs/B.json): /A: prefab cycle: prefabs/A.json -> prefabs/B.json -> prefabs/A.json"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json", "overrides": {"Body/Lamb": {"active": true}}})"),
         "scene.json: /L/Car3 (prefabs/Car.json): override 'Body/Lamb': no such object"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json", "overrides": {"..": {"active": true}}})"),
         "scene.json: /L/Car3 (prefabs/Car.json): override '..': no such object"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json", "overrides": {"Body": {"Light": {"enabled": true}}}})"),
         "scene.json: /L/Car3 (prefabs/Car.json): override 'Body': no Light on the object"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json", "overrides": {".": {"Recorder": {"lable": "x"}}}})"),
         "scene.json: /L/Car3 (prefabs/Car.json): override '.': Recorder has no field 'lable'"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json", "overrides": {".": {"Recorder": {"count": "x"}}}})"),
         "scene.json: /L/Car3 (prefabs/Car.json): override '.': Recorder.count: expected integer, got a string"},
        {json::parse(R"({"name": "Car3", "prefab": "prefabs/Car.json"})"),
         "scene.json: /L/Car3 (prefabs/Car.json): materials: paint: defined twice with different values",
         json::parse(R"({"paint": {"color": [0, 0, 1, 1]}})")},
        {json::parse(R"({"name": "Lk", "prefab": "prefabs/Leaky.json"})"),
         "scene.json: /L/Lk (prefabs/Leaky.json): Recorder.showOnStart: path '../Outside' reaches outside the prefab"},
        {json::parse(R"({"name": "Lk", "prefab": "prefabs/Leaky.json"})"),
         "scene.json: /L/Lk (prefabs/Leaky.json): Recorder.showOnStart: no object at '/Nowhere'"},
        {json::parse(R"({"name": "T", "prefab": "prefabs/Two.json"})"),
         "scene.json: /L/T: prefab 'prefabs/Two.json': a prefab file holds exactly one top-level object"},
        {json::parse(R"({"name": "T", "prefab": "prefabs/Car.json", "colour": 1})"),
         "scene.json: /L/T: colour: unknown object key \"colour\""},
    };
    for (const Case& c : cases) {
        // Each instance sits under L next to a real object called Outside. "../Outside" would
        // therefore find something if it were resolved in the finished scene, so the expected
        // error shows that the prefab's root is the limit.
        const json doc = scene(json::array({json{{"name", "L"}, {"children", {json{{"name", "Outside"}}, c.object}}}}),
                               c.materials);
        const auto errors = loadErrors(files, doc);
        // Looks for the message among all those reported instead of comparing lists, because a
        // prefab such as Leaky.json gives more than one error in a single load.
        EXPECT_NE(std::find(errors.begin(), errors.end(), c.error), errors.end())
            << c.error << "\n got: " << json(errors).dump(1);
    }
}
