// No JSON input makes the runner crash: every value of a working scenario is swapped, one at
// a time (the inline scene too), for values of every other JSON type, and each result must
// end in exit 0, 1 or 2 with the summary line (under the sanitizers, a memory fault fails).
#include <functional>

#include <gtest/gtest.h>

#include "ScenarioHarness.hpp"

namespace {
using nlohmann::json;

json richScenario() {
    json objects = test::probeObjects();
    objects.push_back(json::parse(R"({"name": "Go", "components": [{"type": "Button", "onClick": [
        {"target": "/Rig", "script": "ScenarioProbe", "op": "Add", "arg": 1}]}]})"));
    json doc = test::scenario(objects, json::parse(R"([
        {"frames": 2, "dt": 0.02},
        {"seconds": 0.1},
        {"until": "ScenarioProbe#0.updates", "ge": 4, "within": 1},
        {"call": "ScenarioProbe#0.Add", "arg": 3},
        {"press": "/Go"},
        {"set": "ScenarioProbe#0.items[0]", "value": "/Rig/Arm"},
        {"set": "/Rig.euler[2]", "value": 45},
        {"pref": {"coins": 300, "f": {"float": 2}}},
        {"touches": [{"id": 0, "phase": "began", "x": 100, "y": 80}]},
        {"keys": {"F": "down"}},
        {"axes": {"Horizontal": 0.5}},
        {"move": "/Rig", "position": [1, 2, 3], "rotation": [0, 90, 0]},
        {"contact": "trigger_enter", "on": "/Rig", "other": "/Wall"},
        {"ads": {"fill": true, "loadDelay": 0.5, "showTime": 1, "watch": "finished"}},
        {"expect": "ScenarioProbe#0.numbers[1]", "between": [0, 9]},
        {"expect": "/Rig.position", "near": [1, 2, 3], "tol": 0.01},
        {"expect": "log", "contains": "x"},
        {"expect": "ScenarioProbe::_instance.buddy.label", "eq": "spare"}
    ])"));
    doc["name"] = "everything";
    doc["seed"] = 4;
    doc["screen"] = {640, 480};
    doc["prefs"] = {{"coins", 1}};
    doc["start"] = 0;
    return doc;
}

// Every place in the document, as a JSON pointer.
void collectPointers(const json& j, const json::json_pointer& at, std::vector<json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) collectPointers(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) collectPointers(j[i], at / i, out);
}

TEST(ScenarioRobustness, EveryValueSwappedForEveryKindOfJson) {
    const json base = richScenario();
    {
        const auto r = test::play(base);
        ASSERT_NE(r.exit, 2) << r.err;  // the unmutated scenario runs
    }
    const std::vector<json> replacements{nullptr, true, -1, 0, 2147483648LL, 1e300, -0.5, "", "/", "[", "ScenarioProbe#99",
                                         json::array(), json::array({1, "a"}), json::object(), json{{"float", "x"}}};
    std::vector<json::json_pointer> pointers;
    collectPointers(base, json::json_pointer(), pointers);
    int runs = 0;
    for (const auto& p : pointers) {
        if (p.empty()) continue;
        for (const json& r : replacements) {
            json doc = base;
            doc[p] = r;
            const auto result = test::play(doc);
            ++runs;
            ASSERT_TRUE(result.exit == 0 || result.exit == 1 || result.exit == 2) << p.to_string() << " = " << r.dump();
            ASSERT_NE(result.out.find(" passed, "), std::string::npos) << p.to_string() << " = " << r.dump();
            if (result.exit == 2) {
                ASSERT_NE(result.err.find("case1.json: "), std::string::npos) << result.err;
            }
        }
    }
    EXPECT_GT(runs, 500);
}

}  // namespace
