// The "view." root: the cameras that draw the world over the whole window and how much of the
// screen an object takes in the main view, on a scene small enough to work out by hand.
#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"
#include "support/MapFrame.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scenario/ScenarioError.hpp"
#include "engine/scenario/Selector.hpp"

namespace {
using nlohmann::json;

// The registry is built on the first call and then lives until the program ends, so playView can
// store its address in a config.
const eng::TypeRegistry& viewTypes() {
    static const eng::TypeRegistry types = [] {
        eng::TypeRegistry t;
        eng::registerEngineTypes(t);
        eng::registerScenarioTypes(t);
        t.add<test::MapFrame>();
        return t;
    }();
    return types;
}

// Main at the origin looks along +z, 90 degrees high; Early draws before it and is painted
// over; the map camera's widget starts hidden. The 2 x 2 square 10 ahead is 2 of 20 units
// high and 2 of 320/9 wide: 9/1600 of a 1280 x 720 screen.
const json kObjects = json::parse(R"([
  {"name": "Early", "rotation": [0, 180, 0], "components": [{"type": "Camera", "depth": -1}]},
  {"name": "Main", "components": [{"type": "Camera", "fov": 90}]},
  {"name": "MapCamera", "position": [0, 80, 0], "rotation": [90, 0, 0],
   "components": [{"type": "Camera", "orthographic": true, "size": 60, "depth": 3}]},
  {"name": "Frame", "active": false, "components": [{"type": "MapFrame", "camera": "/MapCamera"}]},
  {"name": "Pointer", "components": [{"type": "ScenarioProbe", "target": "/Box"}]},
  {"name": "Box", "position": [0, 0, 10], "components": [{"type": "MeshRenderer", "size": [2, 2, 0]}]}
])");

test::RunResult playView(const json& steps) {
    test::HookLog hooks;
    auto config = test::baseConfig(hooks);
    config.types = &viewTypes();
    json doc = test::scenario(kObjects, steps);
    // The expected coverage depends on this size: the 16:9 shape makes the view 320/9 units wide
    // where it is 20 high.
    doc["screen"] = {1280, 720};
    return test::play(std::vector<json>{doc}, std::move(config));
}

}  // namespace

// Main's view gives 2/20 of the height times 2/(320/9) of the width, which is 0.005625. An object
// with nothing to draw covers 0, while a missing object or a camera index past the end reads as
// null. A reference field or a component stands for its object.
TEST(ViewSelector, TheCamerasThatDrawTheWholeWindowAndWhatTheMainOneSees) {
    // Showing Frame does not add the map camera to the list. Early faces -z, so the box moved to z
    // = -10 leaves Main's view and enters Early's once depth 1 draws Early last. Early then hides
    // Main, until clearing only depth lets Main's picture show through and both are listed in
    // drawing order. A set is visible to the expects right after it, with no frame between.
    const auto r = playView(json::parse(R"([
        {"frames": 1},
        {"expect": "view.cameras", "eq": ["/Main"]},
        {"expect": "view.cameraCount", "eq": 1},
        {"expect": "view.cameras[0]", "eq": "/Main"},
        {"expect": "view.cameras[1]", "eq": null},
        {"expect": "view.coverage:/Box", "near": 0.005625, "tol": 1e-6},
        {"expect": "view.visible:/Box", "eq": true},
        {"expect": "view.coverage:/Pointer", "eq": 0},
        {"expect": "view.coverage:ScenarioProbe.target", "near": 0.005625, "tol": 1e-6},
        {"expect": "view.visible:/Box.MeshRenderer", "eq": true},
        {"expect": "view.coverage:/Nowhere", "eq": null},

        {"set": "/Frame.active", "value": true},
        {"frames": 1},
        {"expect": "view.cameras", "eq": ["/Main"]},

        {"set": "/Box.position", "value": [0, 0, -10]},
        {"expect": "view.coverage:/Box", "eq": 0},
        {"expect": "view.visible:/Box", "eq": false},

        {"set": "/Early.Camera.depth", "value": 1},
        {"expect": "view.cameras", "eq": ["/Early"]},
        {"expect": "view.visible:/Box", "eq": true},
        {"set": "/Early.Camera.clear", "value": "depth"},
        {"expect": "view.cameras", "eq": ["/Main", "/Early"]},
        {"expect": "view.cameraCount", "eq": 2}
    ])"));
    // The exit code and the printed report are checked separately, and both texts are shown when
    // it fails.
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

TEST(ViewSelector, ParsesTheNameAndTheSelectorAfterTheColon) {
    // The part after the colon is parsed into a selector of its own, held in "of", while the outer
    // one keeps the value name.
    const eng::Selector s = eng::parseSelector("view.coverage:ScenarioProbe#0.target", viewTypes());
    EXPECT_EQ(s.root, eng::SelectorRoot::View);
    EXPECT_EQ(s.rootName, "coverage");
    // Stops the test before the lines below dereference an empty inner selector.
    ASSERT_TRUE(s.of);
    EXPECT_EQ(s.of->root, eng::SelectorRoot::Type);
    // Only target counts as a segment, since #0 is the instance number.
    EXPECT_EQ(s.of->segments.size(), 1u);
    // The camera list needs no colon, and its index is an ordinary segment.
    EXPECT_EQ(eng::parseSelector("view.cameras[2]", viewTypes()).segments.size(), 1u);
}

TEST(ViewSelector, Rejected) {
    // What follows the colon must lead to an object, and this is decided while parsing: a
    // position, a pref, the camera list and a plain count are all turned down. When the inner text
    // itself is malformed, as in "/Box..x", its own message is kept behind a prefix naming the
    // outer value.
    const std::pair<const char*, const char*> cases[] = {
        {"view", "'view.' is followed by cameras, cameraCount, coverage:SEL or visible:SEL"},
        {"view.fov", "'view.' is followed by cameras"},
        {"view.coverage", "'view.coverage' is followed by ':' and a selector"},
        {"view.visible:", "'view.visible' is followed by ':' and a selector"},
        {"view.cameras:/Box", "'view.cameras' takes no ':'"},
        {"view.cameras.first", "is a list; it takes [i]"},
        {"view.cameraCount[0]", "has no members"},
        {"view.coverage:/Box.position", "'/Box.position' after 'view.coverage:' names no object"},
        {"view.visible:pref:key", "names no object"},
        {"view.coverage:view.cameras", "names no object"},
        {"view.coverage:ScenarioProbe.count", "names no object"},
        {"view.coverage:/Box..x", "after 'view.coverage:': selector '/Box..x': expected a name after '.'"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        try {
            eng::parseSelector(text, viewTypes());
            ADD_FAILURE() << "parsed";
        } catch (const eng::SelectorError& e) {
            // Matching a fragment lets a row name just the part of the message it cares about.
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << e.what();
        }
    }
    // In a scenario the bad selector stops it before its first frame, naming the step.
    const auto r = playView(json::parse(R"([{"frames": 1}, {"expect": "view.fov", "eq": 1}])"));
    // A selector that does not parse ends the run with 2, distinct from the 0 of a passing run,
    // and its message goes to the error text.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("view.fov"), std::string::npos) << r.err;
}
