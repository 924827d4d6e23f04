// Each verb does what the scenario format says, seen through the probe script's fields.
#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"

namespace {
using nlohmann::json;
using test::play;
using test::probeObjects;
using test::scenario;

// Plays the steps on the probe scene and expects every check to pass.
void expectAllPass(const char* steps, test::HookLog* hooks = nullptr) {
    // Steps that are not valid JSON make json::parse throw here, before the runner is involved.
    const auto r = play(scenario(probeObjects(), json::parse(steps)), hooks);
    // Exit 0 rules out both a failed check (1) and a load error (2); the output is attached so the
    // failing step can be read from the test log.
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    EXPECT_EQ(r.out.find("FAIL"), std::string::npos) << r.out;
}

// Without a dt a frame lasts 1/60 second. The update count runs 3, then 3 + 0.5 / 0.1 = 8, then 9
// because 0.05 seconds at dt 0.1 still takes one whole frame, then 69 after 60 default frames.
// Real time at the third stage is 3/60 + 0.5 + 0.1 = 0.65. The fixed updates over the 1.65 seconds
// played are checked as a range, not as an exact number.
TEST(ScenarioFrames, FramesSecondsAndRealtime) {
    expectAllPass(R"([
        {"expect": "ScenarioProbe#0.updates", "eq": 0},
        {"frames": 3},
        {"expect": "ScenarioProbe#0.updates", "eq": 3},
        {"expect": "ScenarioProbe#0.starts", "eq": 1},
        {"seconds": 0.5, "dt": 0.1},
        {"expect": "ScenarioProbe#0.updates", "eq": 8},
        {"seconds": 0.05, "dt": 0.1},
        {"expect": "ScenarioProbe#0.updates", "eq": 9},
        {"expect": "ScenarioProbe#0.realtime", "near": 0.65, "tol": 1e-5},
        {"seconds": 1},
        {"expect": "ScenarioProbe#0.updates", "eq": 69},
        {"frames": 0},
        {"expect": "ScenarioProbe#0.fixedUpdates", "between": [80, 83]}
    ])");
}

TEST(ScenarioFrames, TheHooksSeeEveryFrameBeforeItRuns) {
    test::HookLog hooks;
    // Scene 1 never comes, so the until step uses up its 0.2 seconds, which is 12 frames of 1/60.
    // That step fails, but the result is ignored because only the hook calls matter here.
    play(scenario(probeObjects(), json::parse(R"([{"frames": 3, "dt": 0.1}, {"seconds": 0.5, "dt": 0.25}, {"until": "scene", "eq": 1, "within": 0.2}])")), &hooks);
    EXPECT_EQ(hooks.frames, 3 + 2 + 12);
    // A tolerance is needed because the frame times arrive as floats and are summed one by one.
    EXPECT_NEAR(hooks.realTime, 0.3 + 0.5 + 12 / 60.0, 1e-5);
}

// An until step tests before it plays: the first one already holds and costs no frame. The second
// stops at update 10, long before its 5 seconds are over. The third can never hold, plays 0.5 /
// 0.1 = 5 frames up to update 15 and reports a single FAIL line, after which the remaining step
// still runs. Each until counts as one check, giving 5 passed and 1 failed.
TEST(ScenarioFrames, UntilStopsWhenTheCheckHoldsAndFailsOnceWhenItDoesNot) {
    const auto r = play(scenario(probeObjects(), json::parse(R"([
        {"until": "ScenarioProbe#0.updates", "ge": 0, "within": 1},
        {"expect": "ScenarioProbe#0.updates", "eq": 0},
        {"until": "ScenarioProbe#0.updates", "ge": 10, "within": 5},
        {"expect": "ScenarioProbe#0.updates", "eq": 10},
        {"until": "ScenarioProbe#0.updates", "lt": 0, "within": 0.5, "dt": 0.1},
        {"expect": "ScenarioProbe#0.updates", "eq": 15}
    ])")));
    EXPECT_EQ(r.exit, 1);
    EXPECT_NE(r.out.find("FAIL case1.json step 5: ScenarioProbe#0.updates lt 0: got 15"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("5 passed, 1 failed"), std::string::npos) << r.out;
}

// The check against -5 is there to fail, since the FAIL line is what shows the drawn number.
TEST(ScenarioFrames, TheSeedDecidesEveryDraw) {
    auto drawWith = [](int seed) {
        json doc = scenario(probeObjects(), json::parse(R"([{"frames": 1}, {"expect": "ScenarioProbe#0.draw", "eq": -5}])"));
        doc["seed"] = seed;
        const auto r = play(doc);
        // Takes the text from "got " to the end of that line. Had the check passed, no such text
        // would be printed, at would be npos and substr would throw std::out_of_range.
        const auto at = r.out.find("got ");
        return r.out.substr(at, r.out.find('\n', at) - at);
    };
    // Equal seeds must repeat the draw, and the second line makes sure the seed is used at all, as
    // a constant draw would satisfy the first.
    EXPECT_EQ(drawWith(7), drawWith(7));
    EXPECT_NE(drawWith(7), drawWith(8));
}

// The first three calls reach the same probe in three ways: by type and index, by object path
// alone, and by path with the type named. Its count starts at 2 in the scene, so 2 + 3 + 1 = 6,
// while the static total holds just the 4 that were added. The probe on the hidden object can be
// called as well. An error thrown by a script lands in the log and does not end or fail the
// scenario.
TEST(ScenarioCall, OperationsWithEachArgumentKind) {
    expectAllPass(R"([
        {"call": "ScenarioProbe#0.Add", "arg": 3},
        {"call": "/Rig.Add", "arg": 1},
        {"call": "/Rig.ScenarioProbe.Scale", "arg": 2.5},
        {"call": "ScenarioProbe#0.Rename", "arg": "boom"},
        {"expect": "ScenarioProbe#0.count", "eq": 6},
        {"expect": "ScenarioProbe::total", "eq": 4},
        {"expect": "ScenarioProbe#0.speed", "eq": 2.5},
        {"expect": "ScenarioProbe#0.label", "eq": "boom"},
        {"call": "ScenarioProbe#1.Add", "arg": 1},
        {"expect": "ScenarioProbe#1.count", "eq": 1},
        {"frames": 1},
        {"call": "ScenarioProbe::_instance.Reset"},
        {"expect": "ScenarioProbe#0.count", "eq": 0},
        {"call": "ScenarioProbe#0.Fail"},
        {"expect": "log", "contains": "ScriptError in ScenarioProbe on '/Rig': ScenarioProbe.Fail was called"}
    ])");
}

// A call with a comparison is a check on its result; a call without one only runs. The argument
// may be given as arg or as a list of one in args. Clamp takes the value, the low and the high
// bound, so -370 becomes -30. With low 3 above high 2 it throws: the result is then null and the
// message goes to the log.
TEST(ScenarioCall, SeveralArgumentsStaticCallsAndResultsAsChecks) {
    expectAllPass(R"([
        {"call": "ScenarioProbe#0.Clamp", "args": [-370, -30, 85], "eq": -30},
        {"call": "/Rig.Clamp", "args": [12.5, 0, 85], "near": 12.5},
        {"call": "ScenarioProbe#0.Describe", "args": [3, "coins"], "eq": "3 coins"},
        {"call": "ScenarioProbe#0.Clamp", "args": [1, 2, 3]},
        {"expect": "ScenarioProbe#0.count", "eq": 5},
        {"call": "ScenarioProbe::Twice", "arg": 21, "eq": 42},
        {"call": "ScenarioProbe::Twice", "args": [4], "between": [8, 8]},
        {"call": "ScenarioProbe#0.Clamp", "args": [1, 3, 2], "eq": null},
        {"expect": "log", "contains": "ScriptError in ScenarioProbe on '/Rig': Clamp: low is above high"}
    ])");
    // A failing result check is one FAIL line with the call and what came back.
    const auto r = play(scenario(probeObjects(), json::parse(R"([{"call": "ScenarioProbe::Twice", "arg": 2, "eq": 5}])")));
    EXPECT_NE(r.out.find("ScenarioProbe::Twice eq 5: got 4"), std::string::npos) << r.out;
}

// The first mark names its object as ./Arm, a path relative to the probe's own object; the second
// gives only a label, so its reference is null and its offset zero. Setting one part of a record
// leaves the others alone, and a record compared as a whole shows references as paths and vectors
// as arrays. An index past the end reads as null and is not an error.
TEST(ScenarioSelectors, RecordPartsCursorStateAndOneShots) {
    expectAllPass(R"([
        {"expect": "ScenarioProbe#0.marks[0].label", "eq": "tip"},
        {"expect": "ScenarioProbe#0.marks[0].at.name", "eq": "Arm"},
        {"expect": "ScenarioProbe#0.marks[0].offset[1]", "eq": 1},
        {"expect": "ScenarioProbe#0.marks[1].at", "eq": null},
        {"expect": "ScenarioProbe#0.marks[1].at.exists", "eq": false},
        {"set": "ScenarioProbe#0.marks[1].at", "value": "/Wall"},
        {"expect": "ScenarioProbe#0.marks[1].at.name", "eq": "Wall"},
        {"set": "ScenarioProbe#0.marks[1].offset[2]", "value": 5},
        {"expect": "ScenarioProbe#0.marks[1]", "eq": {"label": "none", "at": "/Wall", "offset": [0, 0, 5]}},
        {"expect": "ScenarioProbe#0.marks[2].label", "eq": null},
        {"expect": "input.cursorLocked", "eq": false},
        {"expect": "input.cursorVisible", "eq": true},
        {"expect": "log", "excludes": "ScriptError"}
    ])");
}

TEST(ScenarioCall, StaticsStartAfreshForEachScenario) {
    // If the static total survived the first scenario, the second would read 4 and fail. The call
    // is no check, so each file adds one to the summary.
    const json doc = scenario(probeObjects(), json::parse(R"([
        {"call": "ScenarioProbe#0.Add", "arg": 2}, {"expect": "ScenarioProbe::total", "eq": 2}])"));
    test::HookLog hooks;
    const auto r = test::play({doc, doc}, test::baseConfig(hooks));
    EXPECT_NE(r.out.find("2 passed, 0 failed"), std::string::npos) << r.out;
}

// Writing one element keeps its neighbours: offset becomes [0, 4, 0] and numbers [4, 5, 60]. Enum
// values are written and read by name, and references by object path. Setting a reference to null
// clears it, after which the reference reads as null and its exists as false. Statics, stored
// values and the time scale take the same set step as fields.
TEST(ScenarioSet, FieldsPropertiesAndValues) {
    expectAllPass(R"([
        {"set": "ScenarioProbe#0.count", "value": 9},
        {"expect": "ScenarioProbe#0.count", "eq": 9},
        {"set": "ScenarioProbe#0.offset[1]", "value": 4},
        {"expect": "ScenarioProbe#0.offset", "eq": [0, 4, 0]},
        {"set": "ScenarioProbe#0.mode", "value": "Busy"},
        {"expect": "ScenarioProbe#0.mode", "eq": "Busy"},
        {"set": "ScenarioProbe#0.target", "value": "/Rig/Arm"},
        {"expect": "ScenarioProbe#0.target.name", "eq": "Arm"},
        {"set": "ScenarioProbe#0.target", "value": null},
        {"expect": "ScenarioProbe#0.target", "eq": null},
        {"expect": "ScenarioProbe#0.target.exists", "eq": false},
        {"set": "ScenarioProbe#0.items[1]", "value": "/Spare"},
        {"expect": "ScenarioProbe#0.items[1].active", "eq": false},
        {"set": "ScenarioProbe#0.numbers[2]", "value": 60},
        {"expect": "ScenarioProbe#0.numbers", "eq": [4, 5, 60]},
        {"set": "ScenarioProbe#0.enabled", "value": false},
        {"expect": "ScenarioProbe#0.enabled", "eq": false},
        {"set": "ScenarioProbe::total", "value": 40},
        {"expect": "ScenarioProbe::total", "eq": 40},
        {"set": "pref:coins", "value": 300},
        {"expect": "pref:coins", "eq": 300},
        {"set": "timeScale", "value": 0},
        {"expect": "timeScale", "eq": 0}
    ])");
}

// Arm starts at local [1, 0, 0] under Rig at [10, 0, 0], so its world position is [11, 0, 0], and
// moving it to world x 0 makes local x -10. Turning Rig by 90 degrees about y swings that -10 on x
// to +10 on z, hence [10, 2, 10]. Angles read back in the positive range, so -90 becomes 270. The
// active flag is the object's own, while shown also depends on its parents. After a new parent or
// name, the object is found under its new path.
TEST(ScenarioSet, ObjectProperties) {
    expectAllPass(R"([
        {"expect": "/Rig/Arm.position", "eq": [11, 0, 0]},
        {"set": "/Rig/Arm.position", "value": [0, 2, 0]},
        {"expect": "/Rig/Arm.localPosition", "eq": [-10, 2, 0]},
        {"set": "/Rig.euler[1]", "value": 90},
        {"expect": "/Rig.euler", "near": [0, 90, 0], "tol": 0.001},
        {"expect": "/Rig/Arm.position", "near": [10, 2, 10], "tol": 0.001},
        {"set": "/Rig.euler[1]", "value": -90},
        {"expect": "/Rig.euler[1]", "near": 270, "tol": 0.001},
        {"set": "/Rig.scale", "value": [2, 2, 2]},
        {"expect": "/Rig.scale[2]", "eq": 2},
        {"set": "/Spare.active", "value": true},
        {"expect": "/Spare.shown", "eq": true},
        {"set": "/Rig.active", "value": false},
        {"expect": "/Rig/Arm.active", "eq": true},
        {"expect": "/Rig/Arm.shown", "eq": false},
        {"set": "/Rig/Arm.tag", "value": "Player"},
        {"expect": "/Rig/Arm.tag", "eq": "Player"},
        {"set": "/Rig/Arm.parent", "value": "/Wall"},
        {"expect": "/Wall/Arm.parent.name", "eq": "Wall"},
        {"expect": "/Wall.childCount", "eq": 1},
        {"expect": "/Rig.childCount", "eq": 0},
        {"set": "/Wall/Arm.name", "value": "Boom"},
        {"expect": "/Wall.children[0].name", "eq": "Boom"},
        {"expect": "/Wall.children", "eq": ["/Wall/Boom"]},
        {"expect": "/Wall.parent", "eq": null}
    ])");
}

TEST(ScenarioPref, StoreValuesKeepTheirType) {
    test::HookLog hooks;
    // These keys must be set before playing, because the hooks read them from the store in detach.
    // The values come back in this order, which the indexes below rely on.
    hooks.watchKeys = {"coins", "speed", "forced", "name", "early"};
    // A plain 60 would be stored as an integer; the wrapped form asks for a float. The number 2.5
    // is a float without it.
    json doc = scenario(probeObjects(), json::parse(R"([
        {"pref": {"coins": 300, "speed": 2.5, "forced": {"float": 60}, "name": "Ann"}},
        {"expect": "pref:coins", "eq": 300},
        {"expect": "pref:early", "eq": 1},
        {"expect": "pref:missing", "eq": null}
    ])"));
    // These are in the store before the first step: early is still 1 at the end, while the step
    // overwrites coins, 5 becoming 300.
    doc["prefs"] = {{"early", 1}, {"coins", 5}};
    const auto r = play(doc, &hooks);
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
    ASSERT_EQ(hooks.finalPrefs.size(), 5u);
    EXPECT_EQ(hooks.finalPrefs[0], eng::PrefsStore::Value(300));
    EXPECT_EQ(hooks.finalPrefs[1], eng::PrefsStore::Value(2.5f));
    EXPECT_EQ(hooks.finalPrefs[2], eng::PrefsStore::Value(60.0f));
    EXPECT_EQ(hooks.finalPrefs[3], eng::PrefsStore::Value(std::string("Ann")));
    EXPECT_EQ(hooks.finalPrefs[4], eng::PrefsStore::Value(1));
}

// Input steps change nothing until a frame is played, so the touch count is still 0 right after
// them. From then on the state holds until another step changes it: over five more frames the key
// stays held without a second key-down, and both touches and the axis remain. An empty touches
// list ends all touches, and the axis returns to 0 only because a step says so.
TEST(ScenarioInput, TouchesKeysAndAxesShowFromTheNextFrame) {
    expectAllPass(R"([
        {"touches": [{"id": 0, "phase": "began", "x": 100, "y": 80}, {"id": 1, "phase": "moved", "x": 5, "y": 6}]},
        {"axes": {"Horizontal": 0.5}},
        {"keys": {"Space": "down"}},
        {"expect": "ScenarioProbe#0.touchCount", "eq": 0},
        {"frames": 1},
        {"expect": "ScenarioProbe#0.touchCount", "eq": 2},
        {"expect": "ScenarioProbe#0.touch", "eq": [100, 80]},
        {"expect": "ScenarioProbe#0.horizontal", "eq": 0.5},
        {"expect": "ScenarioProbe#0.keyHeld", "eq": true},
        {"expect": "ScenarioProbe#0.keyDowns", "eq": 1},
        {"frames": 5},
        {"expect": "ScenarioProbe#0.keyHeld", "eq": true},
        {"expect": "ScenarioProbe#0.keyDowns", "eq": 1},
        {"expect": "ScenarioProbe#0.touchCount", "eq": 2},
        {"expect": "ScenarioProbe#0.horizontal", "eq": 0.5},
        {"keys": {"Space": "up"}},
        {"touches": []},
        {"axes": {"Horizontal": 0}},
        {"frames": 1},
        {"expect": "ScenarioProbe#0.keyHeld", "eq": false},
        {"expect": "ScenarioProbe#0.keyUps", "eq": 1},
        {"expect": "ScenarioProbe#0.touchCount", "eq": 0},
        {"expect": "ScenarioProbe#0.horizontal", "eq": 0}
    ])");
}

// Positions are in world space even for a child: Arm at world [0, 0, 5] under Rig at x 10 gets
// local x -10. A move that gives only a rotation keeps the position, and a component selector
// moves the object it sits on.
TEST(ScenarioMove, TeleportsInWorldSpace) {
    expectAllPass(R"([
        {"move": "/Rig/Arm", "position": [0, 0, 5]},
        {"expect": "/Rig/Arm.position", "eq": [0, 0, 5]},
        {"expect": "/Rig/Arm.localPosition", "eq": [-10, 0, 5]},
        {"move": "/Rig", "rotation": [0, 180, 0]},
        {"expect": "/Rig.position", "eq": [10, 0, 0]},
        {"expect": "/Rig.euler", "near": [0, 180, 0], "tol": 0.001},
        {"move": "ScenarioProbe#0", "position": [1, 1, 1], "rotation": [0, 0, 0]},
        {"expect": "/Rig.position", "eq": [1, 1, 1]}
    ])");
}

// The first contact arrives before any frame has been played and is not delivered, so the count is
// 0. After a frame the four kinds are delivered at once, within their own step, making 4. Neither
// the probe on the hidden object nor a disabled one receives a contact, so the count stays at 4.
TEST(ScenarioContact, EachKindReachesTheRunningScriptsOnTheObject) {
    expectAllPass(R"([
        {"contact": "trigger_enter", "on": "/Rig", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.contacts", "eq": 0},
        {"frames": 1},
        {"contact": "trigger_enter", "on": "/Rig", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.lastContact", "eq": "trigger_enter /Wall"},
        {"contact": "trigger_stay", "on": "/Rig", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.lastContact", "eq": "trigger_stay /Wall"},
        {"contact": "trigger_exit", "on": "/Rig", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.lastContact", "eq": "trigger_exit /Wall"},
        {"contact": "collision_enter", "on": "ScenarioProbe#0", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.lastContact", "eq": "collision_enter /Wall"},
        {"expect": "ScenarioProbe#0.contacts", "eq": 4},
        {"contact": "trigger_enter", "on": "/Spare", "other": "/Wall"},
        {"expect": "ScenarioProbe#1.contacts", "eq": 0},
        {"set": "ScenarioProbe#0.enabled", "value": false},
        {"contact": "trigger_enter", "on": "/Rig", "other": "/Wall"},
        {"expect": "ScenarioProbe#0.contacts", "eq": 4}
    ])");
}

TEST(ScenarioPress, RunsTheBindingsOnlyWhenShownAndInteractable) {
    // The buttons add 1, 10 and 100, so the sum tells which of them ran: two presses of Ok give 2,
    // and a later press on Off, once it is interactable, gives 12. Ok has two bindings to show
    // that one press runs both.
    const json objects = json::parse(R"([
        {"name": "Counter", "components": [{"type": "ScenarioProbe"}]},
        {"name": "Ok", "components": [{"type": "Button", "onClick": [
            {"target": "/Counter", "script": "ScenarioProbe", "op": "Add", "arg": 1},
            {"target": "/Counter", "script": "ScenarioProbe", "op": "Rename", "arg": "pressed"}]}]},
        {"name": "Off", "components": [{"type": "Button", "interactable": false, "onClick": [
            {"target": "/Counter", "script": "ScenarioProbe", "op": "Add", "arg": 10}]}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Button", "onClick": [
            {"target": "/Counter", "script": "ScenarioProbe", "op": "Add", "arg": 100}]}]}
    ])");
    const auto r = play(scenario(objects, json::parse(R"([
        {"press": "/Ok"}, {"press": "/Ok"}, {"press": "/Off"}, {"press": "/Hidden"},
        {"expect": "ScenarioProbe.count", "eq": 2},
        {"expect": "ScenarioProbe.label", "eq": "pressed"},
        {"set": "/Off.Button.interactable", "value": true},
        {"press": "/Off.Button"},
        {"expect": "ScenarioProbe.count", "eq": 12}
    ])")));
    EXPECT_EQ(r.exit, 0) << r.out << r.err;
}

TEST(ScenarioAds, EachStepChangesOnlyTheKeysItNames) {
    test::HookLog hooks;
    // The names not listed here are answered with 0 by the hooks, as bannerShown shows below.
    hooks.adsCounts = {{"interstitialShown", 2}};
    expectAllPass(R"([
        {"ads": {"fill": false}},
        {"ads": {"loadDelay": 2, "watch": "skipped"}},
        {"ads": {}},
        {"expect": "ads.interstitialShown", "eq": 2},
        {"expect": "ads.bannerShown", "eq": 0},
        {"expect": "device.opened", "contains": "example"}
    ])", &hooks);
    // One entry for the defaults plus one for each of the three ads steps; the empty step is
    // reported too.
    ASSERT_EQ(hooks.ads.size(), 4u);
    EXPECT_EQ(hooks.ads[0], eng::AdSettings{});  // the defaults, before the start scene
    // The step named only fill, so the delay, the show time and the watch result keep their
    // defaults.
    EXPECT_EQ(hooks.ads[1], (eng::AdSettings{false, 0.5, 1.0, "finished"}));
    // fill is still false from the step before, since settings build up over the scenario.
    EXPECT_EQ(hooks.ads[2], (eng::AdSettings{false, 2.0, 1.0, "skipped"}));
    EXPECT_EQ(hooks.ads[3], hooks.ads[2]);
}

// Instances are numbered in scene order, and the probe on the hidden Spare counts as number 1. A
// component compared as a value reads as the path of its object. Whatever does not exist reads as
// null instead of stopping the scenario: an index past the last instance or element, a field
// behind it, an unknown object, or a component the object lacks. Only exists turns that into true
// or false.
TEST(ScenarioSelectors, TypeInstancesInSceneOrderHiddenIncluded) {
    expectAllPass(R"([
        {"expect": "ScenarioProbe#0.label", "eq": "rig"},
        {"expect": "ScenarioProbe#1.label", "eq": "spare"},
        {"expect": "ScenarioProbe#1", "eq": "/Spare"},
        {"expect": "ScenarioProbe#2", "eq": null},
        {"expect": "ScenarioProbe#2.count", "eq": null},
        {"expect": "BoxCollider.trigger", "eq": true},
        {"expect": "ScenarioProbe#0.buddy.label", "eq": "spare"},
        {"expect": "ScenarioProbe#0.items[0].BoxCollider.trigger", "eq": true},
        {"expect": "ScenarioProbe#0.items[5]", "eq": null},
        {"expect": "/Rig.ScenarioProbe.numbers[1]", "eq": 5},
        {"expect": "/Nobody", "eq": null},
        {"expect": "/Nobody.exists", "eq": false},
        {"expect": "/Rig.exists", "eq": true},
        {"expect": "/Rig.BoxCollider", "eq": null},
        {"expect": "scene", "eq": 0},
        {"expect": "timeScale", "eq": 1},
        {"expect": "device.quit", "eq": null}
    ])");
}

// Remove takes effect with the next frame, so Rig can still be found right after the call. It
// takes its child Arm with it and the static _instance then reads as null. Instance numbers are
// worked out anew, so number 0 is now the probe on Spare.
TEST(ScenarioSelectors, RemovedObjectsAndEmptyHandles) {
    expectAllPass(R"([
        {"frames": 1},
        {"call": "ScenarioProbe#0.Remove"},
        {"expect": "/Rig.exists", "eq": true},
        {"frames": 1},
        {"expect": "/Rig.exists", "eq": false},
        {"expect": "/Rig/Arm.exists", "eq": false},
        {"expect": "ScenarioProbe::_instance", "eq": null},
        {"expect": "ScenarioProbe#0.label", "eq": "spare"}
    ])");
}

// A check of log sees the lines written since the last such check and uses them up, so asking
// again gives an empty text. Checks of other things leave the lines in place, which is why "three"
// is still there after the scene check. An until on log uses them up as well.
TEST(ScenarioLog, LinesSinceThePreviousCheckOfLog) {
    expectAllPass(R"([
        {"call": "ScenarioProbe#0.Say", "arg": "one"},
        {"call": "ScenarioProbe#0.Say", "arg": "two"},
        {"expect": "log", "eq": "one\ntwo"},
        {"expect": "log", "eq": ""},
        {"call": "ScenarioProbe#0.Say", "arg": "three"},
        {"expect": "scene", "eq": 0},
        {"expect": "log", "contains": "three"},
        {"call": "ScenarioProbe#0.Say", "arg": "four"},
        {"until": "log", "contains": "four", "within": 1},
        {"expect": "log", "eq": ""}
    ])");
}

TEST(ScenarioStrict, RequiredReferencesFailTheLoadOnlyWhenStrict) {
    const json doc = scenario(json::parse(R"([{"name": "N", "components": [{"type": "Needy"}]}])"), json::array());
    test::HookLog hooks;
    auto config = test::baseConfig(hooks);
    // play takes the config by value, so this call works on a copy and the same config can be made
    // strict for the second run.
    EXPECT_EQ(test::play({doc}, config).exit, 0);
    config.strict = true;
    const auto r = test::play({doc}, config);
    EXPECT_EQ(r.exit, 2);
    // The load error names the type and the field of the reference that was left empty.
    EXPECT_NE(r.err.find("Needy.Must"), std::string::npos) << r.err;
}

}  // namespace
