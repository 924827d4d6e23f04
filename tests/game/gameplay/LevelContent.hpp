// Level content for the controller's tests: one level object carrying the named level
// script, wired to the fewest children that script needs, with children 0 (the intro's
// traffic) and 1 (the objective stage) where the scripts expect them.
#pragma once

#include <map>
#include <string>

#include "GameplayFixture.hpp"

namespace gameplaytest {

inline json levelScript(int script) {
    const json trucks2 = json::array({"./Truck", "./Exa"});
    switch (script) {
        case 1:
            return {{"type", "LevelManager1"}, {"StartCameras", "./Cams"}, {"LevelTrucks", trucks2},
                    {"LevelsSnow", "./Snow"}, {"Cones", "./Cones"}, {"Loading", "./Fill"},
                    {"Reachpos", {"./R0", "./R1"}}, {"Exacamera", "./ExaCam"}};
        case 2: return {{"type", "LevelManager2"}, {"ExaSound", "./Sound"}};
        case 3: return {{"type", "LevelManager3"}, {"LevelTrucks", trucks2}, {"Loading", "./Fill"}};
        case 4:
            return {{"type", "LevelManager4"}, {"StartCameras", "./Cams"}, {"LevelTrucks", {"./Truck", "./Exa", "./Spot"}},
                    {"Cones", "./Cones"}, {"Loading", "./Fill"}, {"Reachpos", {"./R0", "./R1"}},
                    {"ExaCamera", "./ExaCam"}, {"Cranes", {"./Crane0", "./Crane1"}}, {"audiosource", "./Sound"},
                    {"Crash", "crash"}};
        case 5: return {{"type", "LevelManager5"}, {"Exasound", "./Sound"}};
        case 6: return {{"type", "LevelManager6"}, {"LevelTrucks", {"./Truck"}}, {"Loading", "./Fill"}};
        case 7:
            return {{"type", "LevelManager7"}, {"Part1", "./Part1"}, {"Part2", "./Part2"},
                    {"leveltrucks", {"./Truck", "./Spot"}}, {"ExaSound", "./Sound"}, {"StartCameras", "./Cams"},
                    {"Cones", "./Cones"}, {"Storm", "./Storm"}, {"Reachpos", {"./R0"}}};
        default: throw std::invalid_argument("no level script " + std::to_string(script));
    }
}

inline json levelObject(const std::string& name, int script) {
    const json marker = {{{"type", "MinimapMarker"}, {"enabled", false}}};
    json children = json::array({
        node("Traffic"), node("Stage", false), node("Cams", false), node("Truck", false),
        node("Exa", false, json::array(), json::array({node("Arm"), node("ExaView", true, {{{"type", "Camera"}}})})),
        node("Spot"), node("Snow", true, json::array(), json::array({node("Fx", false)})),
        node("Cones", false, json::array(), json::array({node("Cone", true, marker)})),
        node("Fill", false, {{{"type", "Image"}}}), node("R0", true, marker), node("R1", false, marker),
        node("ExaCam", false), node("Crane0"), node("Crane1", false), node("Sound", true, {{{"type", "AudioSource"}}}),
        node("Part1", false), node("Part2", false), node("Storm"),
    });
    return node(name, false, json::array({levelScript(script), {{"type", "AudioSource"}}}), children);
}

// Twenty level objects; those in `scripts` (level -> script number) carry their script.
inline json levels(const std::map<int, int>& scripts) {
    json out = json::array();
    for (int i = 0; i < 20; ++i) {
        const std::string name = "L" + std::to_string(i);
        auto it = scripts.find(i);
        out.push_back(it == scripts.end() ? node(name, false) : levelObject(name, it->second));
    }
    return out;
}

// The script number each level's row names.
inline constexpr int kLevelScript[20] = {1, 2, 3, 3, 4, 5, 6, 7, 4, 5, 6, 3, 4, 5, 6, 3, 7, 4, 5, 6};

// A fixture scene with distinct time limits (100 + level) and every level's own script.
inline json scriptedGameplayScene() {
    std::map<int, int> scripts;
    for (int i = 0; i < 20; ++i) scripts[i] = kLevelScript[i];
    json scene = gameplayScene(levels(scripts));
    for (auto& c : scene["objects"][0]["components"])
        if (c["type"] == "GameController")
            for (int i = 0; i < 20; ++i) c["Leveltime"][i] = 100 + i;
    return scene;
}

}  // namespace gameplaytest
