// A scenario that cannot run exits 2 and names the file and the step; nothing it does
// crashes the runner.
#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"

namespace {
using nlohmann::json;
using test::play;
using test::probeObjects;
using test::scenario;

// One scenario that cannot run. The label goes only into the test's trace, the document is played
// as case1.json, and the message is looked for in what the run writes to standard error. The
// message is matched as a part, so a row may leave out the step number or the end of a long
// sentence where these don't matter to it.
struct BadCase {
    const char* what;
    // A whole scenario and not just its steps, because some rows spoil the header or the scene,
    // and one is not even a JSON object.
    json doc;
    const char* message;  // part of the standard-error line after "case1.json: "
};

// Puts the steps on the stock probe scene, so that names such as /Rig and ScenarioProbe#0 resolve
// and the fault under test is the one reported. Messages count steps from 1: in [{"frames": 1},
// {"frame": 1}] the misspelt verb is step 2. The text is parsed while the table is being built, so
// malformed JSON in a row throws and fails the test before any case is played.
json steps(const char* text) { return scenario(probeObjects(), json::parse(text)); }

// The clock rows need their numbers as they are. The largest float is about 3.4e38. Three frames
// of 2e38 make 6e38, although one such dt still fits. A clock at 3e38 cannot take another 3e38 of
// seconds, nor one more frame of 1e38, which would make 4e38; there the first step only brings the
// clock close to the edge and the second gets the blame. A dt of 1e33 keeps 3e38 seconds to about
// 300,000 frames, so these rows are not refused for their length, as the row with 1e12 seconds is.
std::vector<BadCase> badCases() {
    // Most selectors say ScenarioProbe#0 because the scene has two of them, and the bare name is
    // an error with a row of its own. Rows whose scene is at fault can have no steps at all, as
    // the start scene loads before step 1. Among the seeds, 18446744073709551615 is the largest
    // 64-bit value; one more no longer fits an integer, so the JSON library reads it as a
    // floating-point number and the message shows 1.8446744073709552e+19.
    return {
        // --- the verbs ---------------------------------------------------------------------
        {"misspelt verb", steps(R"([{"frames": 1}, {"frame": 1}])"), "step 2: unknown verb 'frame'"},
        {"empty step", steps(R"([{}])"), "step 1: unknown verb nothing"},
        {"step not an object", steps(R"([3])"), "step 1: a step is a JSON object"},
        {"two verbs", steps(R"([{"frames": 1, "seconds": 1}])"), "step 1: a step has one verb"},
        {"misspelt modifier", steps(R"([{"frames": 1, "dtt": 0.1}])"), "step 1: unknown key 'dtt'"},
        {"modifier of another verb", steps(R"([{"call": "/Rig.Reset", "dt": 0.1}])"), "step 1: unknown key 'dt'"},
        // --- wrong types -------------------------------------------------------------------
        {"frames as text", steps(R"([{"frames": "ten"}])"), "step 1: 'frames' must be an integer, not a string"},
        {"negative frames", steps(R"([{"frames": -1}])"), "step 1: 'frames' must be between 0"},
        {"zero dt", steps(R"([{"seconds": 1, "dt": 0}])"), "step 1: 'dt' must be at least 1e-06"},
        {"dt past float", steps(R"([{"frames": 1, "dt": 1e300}])"), "step 1: 'dt' must be at most"},
        {"endless seconds", steps(R"([{"seconds": 1e12}])"), "step 1: this step would run more than"},
        // Scripts read the clock as a float: past the largest one it reads infinite.
        {"frames whose dt takes the clock past float", steps(R"([{"frames": 3, "dt": 2e38}])"),
         "step 1: 'dt' 2e+38 over 3 frames would take the game clock to 6e+38 s, past the longest time it can count (3.4e+38 s)"},
        {"seconds that take the clock past float", steps(R"([{"frames": 1, "dt": 3e38}, {"seconds": 3e38, "dt": 1e33}])"),
         "step 2: 'seconds' 3e+38 would take the game clock to"},
        {"an until whose dt takes the clock past float", steps(R"([{"seconds": 3e38, "dt": 1e33}, {"until": "scene", "eq": 1, "within": 1, "dt": 1e38}])"),
         "step 2: 'dt' 1e+38 would take the game clock to"},
        {"within as text", steps(R"([{"until": "scene", "eq": 0, "within": "long"}])"), "step 1: 'within' must be a number"},
        {"call arg of the wrong kind", steps(R"([{"call": "ScenarioProbe#0.Add", "arg": "three"}])"),
         "step 1: operation 'Add' takes an integer"},
        {"call arg where none is taken", steps(R"([{"call": "ScenarioProbe#0.Reset", "arg": 1}])"),
         "step 1: operation 'Reset' takes no argument"},
        {"call of a missing operation", steps(R"([{"call": "ScenarioProbe#0.Explode"}])"),
         "step 1: ScenarioProbe has no operation 'Explode'"},
        {"call without an operation", steps(R"([{"call": "ScenarioProbe#0"}])"), "step 1: call 'ScenarioProbe#0': expected SEL.Operation"},
        {"call with too few args", steps(R"([{"call": "ScenarioProbe#0.Clamp", "args": [1, 2]}])"),
         "step 1: operation 'Clamp' takes 3 argument(s), \"args\" has 2"},
        {"call arg of the wrong kind among args", steps(R"([{"call": "ScenarioProbe#0.Describe", "args": [1, 2]}])"),
         "step 1: operation 'Describe' takes a string as argument 2, not an integer"},
        {"call of several parameters with arg", steps(R"([{"call": "ScenarioProbe#0.Clamp", "arg": 1}])"),
         "step 1: operation 'Clamp' takes 3 arguments as \"args\""},
        {"call with arg and args", steps(R"([{"call": "ScenarioProbe#0.Add", "arg": 1, "args": [1]}])"),
         "step 1: a call takes 'arg' or 'args', not both"},
        {"check of a call that returns nothing", steps(R"([{"call": "ScenarioProbe#0.Add", "arg": 1, "eq": 1}])"),
         "step 1: operation 'Add' returns nothing to check"},
        {"call of a missing static operation", steps(R"([{"call": "ScenarioProbe::Thrice", "arg": 1}])"),
         "step 1: ScenarioProbe has no static operation 'Thrice'"},
        {"static call on a missing type", steps(R"([{"call": "Nobody::Twice", "arg": 1}])"), "step 1: call 'Nobody::Twice': no type 'Nobody'"},
        {"pref of a boolean", steps(R"([{"pref": {"coins": true}}])"), "step 1: store key 'coins'"},
        {"pref past 32 bits", steps(R"([{"pref": {"coins": 9999999999}}])"), "does not fit a store integer"},
        {"touch phase", steps(R"([{"touches": [{"id": 0, "phase": "pressed", "x": 1, "y": 2}]}])"), "step 1: a touch phase is"},
        {"touch without x", steps(R"([{"touches": [{"phase": "began", "y": 2}]}])"), "step 1: a touch needs 'x'"},
        {"pad stick past full", steps(R"([{"pad": {"leftStick": [1.5, 0]}}])"), "step 1: 'leftStick' must be at most 1"},
        {"pad trigger below rest", steps(R"([{"pad": {"rightTrigger": -0.1}}])"), "step 1: 'rightTrigger' must be at least 0"},
        {"pad misspelt part", steps(R"([{"pad": {"leftstick": [0, 0]}}])"), "step 1: unknown key 'leftstick' in a pad"},
        {"pad as a list", steps(R"([{"pad": [0, 0]}])"), "step 1: 'pad' must be an object of sticks, triggers and buttons, or null"},
        {"unknown key name", steps(R"([{"keys": {"Hyper": "down"}}])"), "step 1: no key named 'Hyper'"},
        {"key state", steps(R"([{"keys": {"F": "pressed"}}])"), "step 1: key 'F' goes \"down\" or \"up\""},
        {"axis as text", steps(R"([{"axes": {"Horizontal": "left"}}])"), "step 1: 'axis 'Horizontal'' must be a number"},
        {"move without a pose", steps(R"([{"move": "/Rig"}])"), "step 1: move needs 'position', 'rotation' or both"},
        {"move to two numbers", steps(R"([{"move": "/Rig", "position": [1, 2]}])"), "step 1: 'position' must be [x, y, z]"},
        {"contact kind", steps(R"([{"contact": "touch", "on": "/Rig", "other": "/Wall"}])"), "step 1: contact is trigger_enter"},
        {"ads key", steps(R"([{"ads": {"fil": true}}])"), "step 1: unknown key 'fil' in ads"},
        {"ads fill as text", steps(R"([{"ads": {"fill": "yes"}}])"), "step 1: 'fill' must be true or false"},
        {"ads watch", steps(R"([{"ads": {"watch": "closed"}}])"), "step 1: watch is \"finished\", \"skipped\" or \"failed\""},
        {"expect without comparison", steps(R"([{"expect": "scene"}])"), "step 1: expect needs one of eq"},
        {"expect with two comparisons", steps(R"([{"expect": "scene", "eq": 0, "ne": 1}])"), "step 1: a check takes one comparison"},
        {"lt of text", steps(R"([{"expect": "scene", "lt": "one"}])"), "step 1: 'lt' must be a number"},
        {"between backwards", steps(R"([{"expect": "scene", "between": [2, 1]}])"), "step 1: between [lo, hi] needs lo <= hi"},
        {"tol without near", steps(R"([{"expect": "scene", "eq": 0, "tol": 1}])"), "step 1: 'tol' goes with near only"},
        {"selector not a string", steps(R"([{"expect": 3, "eq": 0}])"), "step 1: 'expect' must be a selector string"},
        // --- selectors -----------------------------------------------------------------------
        {"unknown type", steps(R"([{"expect": "Nope.count", "eq": 1}])"), "step 1: selector 'Nope.count': no type 'Nope'"},
        {"unknown field", steps(R"([{"expect": "ScenarioProbe#0.cuont", "eq": 1}])"), "ScenarioProbe has no field 'cuont'"},
        {"unknown object property", steps(R"([{"expect": "/Rig.colour", "eq": 1}])"),
         "an object has no property or component 'colour'"},
        {"unknown static", steps(R"([{"expect": "ScenarioProbe::totl", "eq": 1}])"), "ScenarioProbe has no static field 'totl'"},
        {"unknown ads value", steps(R"([{"expect": "ads.clicks", "eq": 1}])"), "'ads.' is followed by one of"},
        {"unknown device value", steps(R"([{"expect": "device.battery", "eq": 1}])"), "'device.' is followed by one of"},
        {"member of log", steps(R"([{"expect": "log.size", "eq": 1}])"), "'log' has no members"},
        {"unclosed index", steps(R"([{"expect": "/Rig.children[0", "eq": 1}])"), "expected ']'"},
        {"empty name", steps(R"([{"expect": "/Rig..name", "eq": 1}])"), "expected a name after '.'"},
        {"empty path", steps(R"([{"expect": "/", "eq": 1}])"), "an object path needs a name"},
        {"vector index past three", steps(R"([{"expect": "/Rig.euler[3]", "eq": 1}])"), "past the end of a vector of 3"},
        {"member of a number", steps(R"([{"expect": "ScenarioProbe#0.count.value", "eq": 1}])"), "has no members"},
        {"unknown field behind a handle", steps(R"([{"expect": "ScenarioProbe#0.target.nope", "eq": 1}])"),
         "an object has no property or component 'nope'"},
        {"unknown field behind a component handle", steps(R"([{"frames": 1}, {"expect": "ScenarioProbe#0.buddy.nope", "eq": 1}])"),
         "step 2: 'ScenarioProbe#0.buddy': ScenarioProbe has no field 'nope'"},
        {"ambiguous type", steps(R"([{"expect": "ScenarioProbe.count", "eq": 1}])"),
         "step 1: selector 'ScenarioProbe.count': the scene has 2 ScenarioProbe; say which"},
        // --- acting on what is not there ----------------------------------------------------------
        {"call on a missing object", steps(R"([{"call": "/Nobody.Reset"}])"), "step 1: call '/Nobody': no object at"},
        {"set read-only", steps(R"([{"set": "/Rig.shown", "value": false}])"), "step 1: set '/Rig.shown': it is read-only"},
        {"set of the wrong type", steps(R"([{"set": "ScenarioProbe#0.count", "value": "many"}])"),
         "step 1: set 'ScenarioProbe#0.count': expected integer, got a string"},
        {"set a path that names nothing", steps(R"([{"set": "ScenarioProbe#0.target", "value": "/Nowhere"}])"),
         "step 1: set 'ScenarioProbe#0.target':"},
        {"set a parent below itself", steps(R"([{"set": "/Rig.parent", "value": "/Rig/Arm"}])"), "is '/Rig' or below it"},
        {"set without value", steps(R"([{"set": "ScenarioProbe#0.count"}])"), "step 1: this step needs 'value'"},
        {"contact with no collider", steps(R"([{"contact": "trigger_enter", "on": "/Rig", "other": "/Spare"}])"),
         "step 1: contact: '/Spare' has no collider"},
        {"press without a button", steps(R"([{"press": "/Rig"}])"), "step 1: press '/Rig': '/Rig' has no Button"},
        {"move a value", steps(R"([{"move": "/Rig.name", "position": [0, 0, 0]}])"), "that is a value, not an object"},
        {"call on two components with the op", scenario(json::parse(R"([{"name": "Two", "components": [
            {"type": "ScenarioProbe"}, {"type": "ScenarioProbe"}]}])"), json::parse(R"([{"call": "/Two.Reset"}])")),
         "step 1: '/Two' has ScenarioProbe and ScenarioProbe with an operation 'Reset'"},
        // --- scenes ---------------------------------------------------------------------------
        {"scene field of the wrong type",
         scenario(json::parse(R"([{"name": "A", "components": [{"type": "ScenarioProbe", "count": "two"}]}])"), json::array()),
         "before step 1: start scene 0 does not load: case1.json (scene 0): /A: ScenarioProbe.count: expected integer"},
        {"scene record with an unknown part",
         scenario(json::parse(R"([{"name": "A", "components": [{"type": "ScenarioProbe", "marks": [{"label": "x", "weight": 2}]}]}])"),
                  json::array()),
         "/A: ScenarioProbe.marks[0]: Mark has no part 'weight'"},
        {"scene record part of the wrong type",
         scenario(json::parse(R"([{"name": "A", "components": [{"type": "ScenarioProbe", "marks": [{"offset": 3}]}]}])"), json::array()),
         "/A: ScenarioProbe.marks[0].offset: expected [x, y, z]"},
        {"game scene that does not exist", json::parse(R"({"steps": [{"frames": 1}]})"),
         "before step 1: start scene 0 does not load: tests/engine/scenario/no-such-menu.json: cannot read the file"},
        {"scene index not registered", json::parse(R"({"start": 7, "steps": []})"), "start scene 7 does not load"},
        {"scene a script loads", steps(R"([{"call": "ScenarioProbe#0.LoadScene", "arg": 4}, {"frames": 2}])"),
         "step 2: scene 4 does not load: no scene is registered under index 4"},
        {"scene -1 a script loads", steps(R"([{"call": "ScenarioProbe#0.LoadScene", "arg": -1}, {"frames": 2}])"),
         "step 2: scene -1 does not load: no scene is registered under index -1"},
        {"scene file that is a device", [] {
             // A lambda, because this document has to be changed after steps() has built it. The
             // load is asked for in step 1 but fails in step 2: a script's request is taken up
             // when frames run, so without the second step the error would not appear. The rows
             // for scenes 4 and -1 above are built in the same way.
             json doc = steps(R"([{"call": "ScenarioProbe#0.LoadScene", "arg": 1}, {"frames": 2}])");
             // Scene indices are object keys in JSON and therefore text, so "1" here is the scene
             // that LoadScene is given as the number 1. Reading /dev/zero never reaches an end, so
             // the file has to be turned down for its kind before its contents are read; a runner
             // that simply read it would hang or run out of memory.
             doc["scenes"]["1"] = "/dev/zero";
             return doc;
         }(), "step 2: scene 1 does not load: /dev/zero: not a regular file"},
        // --- the header -----------------------------------------------------------------------
        {"document not an object", json::array(), "a scenario is a JSON object, not an array"},
        {"misspelt header key", json::parse(R"({"stpes": []})"), "unknown key 'stpes' in a scenario"},
        {"negative seed", json::parse(R"({"seed": -1})"), "'seed' must be a non-negative integer"},
        {"negative seed and its range", json::parse(R"({"seed": -5})"), "'seed' must be a non-negative integer from 0 to 18446744073709551615, not -5"},
        {"seed past 64 bits", json::parse(R"({"seed": 18446744073709551616})"), "'seed' must be a non-negative integer from 0 to 18446744073709551615, not 1.8446744073709552e+19"},
        {"seed as a fraction", json::parse(R"({"seed": 2.5})"), "'seed' must be a non-negative integer from 0 to 18446744073709551615, not 2.5"},
        {"seed as text", json::parse(R"({"seed": "7"})"), "'seed' must be a non-negative integer from 0 to 18446744073709551615, not a string"},
        {"screen of one number", json::parse(R"({"screen": [1280]})"), "'screen' must be [width, height]"},
        {"scene index as a name", json::parse(R"({"scenes": {"menu": "x.json"}})"), "a scene index is a number"},
        {"scene as a number", json::parse(R"({"scenes": {"0": 3}})"), "scene 0 is a file path or a scene object"},
        {"scene digest as a number", json::parse(R"({"sceneDigests": {"0": 3}})"), "'sceneDigests' must be a string"},
        {"prefs as a list", json::parse(R"({"prefs": [1]})"), "'prefs' must be an object of store keys"},
        {"steps as an object", json::parse(R"({"steps": {}})"), "'steps' must be an array of steps"},
    };
}

TEST(ScenarioErrors, ExitTwoNamingFileAndStep) {
    // The table is a temporary that the loop keeps alive until its last pass, so the references
    // into it stay valid. The checks inside are all EXPECT, so one row that fails does not hide
    // the rows after it.
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        // Each document is played alone, in a run of its own, which is why the file is called
        // case1.json for every row.
        const auto r = play(c.doc);
        EXPECT_EQ(r.exit, 2);
        // With a start position of 0, rfind can match only at the very beginning, so this asks
        // whether the text starts with the file name. Anything written to standard error ahead of
        // it, such as a stray log line, fails the row.
        EXPECT_EQ(r.err.rfind("case1.json: ", 0), 0u) << r.err;
        // Searched anywhere in the output, since a fault in the header has no step number, and one
        // in the start scene is reported as "before step 1".
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.out.find("passed, "), std::string::npos);  // the summary still closes the run
    }
}

TEST(ScenarioErrors, LaterFilesStillRunAndTheExitCodeStaysTwo) {
    test::HookLog hooks;
    // Names no scene, yet "step 1" is expected below and not "before step 1". The verbs are
    // therefore checked before the start scene is loaded; in the other order this document would
    // fail like the row for a game scene that does not exist.
    const json bad = json::parse(R"({"steps": [{"frame": 1}]})");
    const json good = scenario(probeObjects(), json::parse(R"([{"expect": "scene", "eq": 0}])"));
    // The bad file goes first: only then does a passed check show that the runner went on after an
    // error. With the order turned round, a runner that gave up at the first bad file would pass
    // as well.
    const auto r = test::play({bad, good}, test::baseConfig(hooks));
    // The good file that follows must not bring the exit code back to 0.
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("case1.json: step 1"), std::string::npos);
    // The one pass is the single check of the good file. The bad file does not count as a failed
    // check; it shows in the exit code and in the error text.
    EXPECT_NE(r.out.find("1 passed, 0 failed"), std::string::npos);
}

TEST(ScenarioErrors, HooksAreDetachedWhenAStepStopsTheScenario) {
    test::HookLog hooks;
    // The first step runs a frame, so the scenario is well under way when the missing object stops
    // it.
    play(scenario(probeObjects(), json::parse(R"([{"frames": 1}, {"call": "/Nobody.Reset"}])")), &hooks);
    // Without this count the test could also pass for hooks that were attached and detached a
    // different number of times. Together the two lines demand one of each, which rules out both a
    // missing and a repeated detach.
    EXPECT_EQ(hooks.attached, 1);
    EXPECT_EQ(hooks.detached, 1);
}

TEST(ScenarioErrors, ChecksBeforeTheStopAreCounted) {
    // The game starts in scene 0, so the first check passes and the second fails. A failed check
    // does not end the scenario: the third step is still reached, and that is the one that stops
    // it, because nothing stands at /Nobody.
    const auto r = play(scenario(probeObjects(), json::parse(R"([
        {"expect": "scene", "eq": 0}, {"expect": "scene", "eq": 1}, {"call": "/Nobody.Reset"}])")));
    // A step that cannot run outweighs a failed check in the exit code, whichever came first.
    EXPECT_EQ(r.exit, 2);
    // The step that stopped the run is not added to the failures, or the count would be two.
    EXPECT_NE(r.out.find("1 passed, 1 failed"), std::string::npos) << r.out;
}

}  // namespace
