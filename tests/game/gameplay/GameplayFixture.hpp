// A small gameplay scene for the controller's tests: the controller wired to twenty empty
// level objects, four control sets, six panels, nine weather objects and its widgets, plus a
// one-object menu scene. Tests add level scripts to the level objects where they need them.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/gameplay/GameController.hpp"
#include "platform/PlatformServices.hpp"
#include "support/GameRun.hpp"
#include "support/SceneAccess.hpp"

namespace gameplaytest {

using nlohmann::json;

// Builds JSON scenes for the controller's tests, boots a runtime on them and reads the result
// back. The helpers make scene objects and the matching path strings, and gameplayScene joins the
// two, so each path given to the controller has to name an object in the same JSON. A test calls
// boot first, which restarts the run, registers the gameplay and menu scenes and loads the
// gameplay one. The accessors then look things up in whatever scene is loaded at that moment.
inline json node(const std::string& name, bool active = true, json components = json::array(),
                 json children = json::array()) {
    return {{"name", name}, {"active", active}, {"components", std::move(components)}, {"children", std::move(children)}};
}

inline json numbered(const std::string& prefix, int count, bool active) {
    json out = json::array();
    for (int i = 0; i < count; ++i) out.push_back(node(prefix + std::to_string(i), active));
    return out;
}

// Counts from 0 as numbered does, so paths("Controls", "C", 4) gives "/Controls/C0" to
// "/Controls/C3". The count is passed separately on each side, so a change to one call needs the
// same change in the other.
inline json paths(const std::string& parent, const std::string& prefix, int count) {
    json out = json::array();
    for (int i = 0; i < count; ++i) out.push_back("/" + parent + "/" + prefix + std::to_string(i));
    return out;
}

// The innermost braces read as a key and its value, the next as one component object, the
// outermost as the array of components that node expects.
inline json text(const std::string& name) { return node(name, true, {{{"type", "Text"}}}); }

// The controller's wiring; `levels` replaces the twenty plain level objects when given.
inline json gameplayScene(json levels = nullptr) {
    // A replacement must still hold children named L0 to L19, because the controller's Levels
    // paths below are built from those names either way.
    if (levels.is_null()) levels = numbered("L", 20, false);
    json leveltime = json::array();
    json objectives = json::array();
    for (int i = 0; i < 20; ++i) {
        leveltime.push_back(60);
        // The row number is part of the text, so a test that sees "Objective 4" knows that row 4
        // was read.
        objectives.push_back("Objective " + std::to_string(i));
    }
    json controller = {{"type", "GameController"},
                       {"Levels", paths("Levels", "L", 20)},
                       {"Controls", paths("Controls", "C", 4)},
                       {"Controlexaswitch", "/Controlexaswitch"},
                       {"Panels", paths("Panels", "P", 6)},
                       {"Loadedpanels", json::array({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr})},
                       {"ChaseCamera", "/ChaseCamera"},
                       {"Map", "/Map"},
                       {"Leveltime", leveltime},
                       {"Loading", "/Loading"},
                       {"Controlexaswitchbtn", "/UI/Switch"},
                       {"Controlexaswitchimg", json::array({"controls-off", "controls-on"})},
                       {"Progressbarpanel", "/Progressbarpanel"},
                       {"Skipbtn", "/Skipbtn"},
                       {"Weather", paths("Weather", "W", 9)},
                       {"Progressbar", "/UI/Progressbar"},
                       {"Objectivelevels", objectives},
                       {"Objectivetxt", "/UI/Objective"},
                       {"Helptxt", "/UI/Help"},
                       {"TimeTxt", "/UI/Time"},
                       {"Collissionbar", "/Collissionbar"},
                       {"Collissiontxt", "/UI/Collissions"},
                       {"Cashtext", json::array({"/UI/Reward", "/UI/Balance"})}};
    // The switch's base sprite differs from both pictures in Controlexaswitchimg, so neither
    // picture can be mistaken for the starting one.
    json ui = json::array({text("Objective"), text("Help"), text("Time"), text("Collissions"), text("Reward"),
                           text("Balance"), node("Progressbar", true, {{{"type", "Slider"}}}),
                           node("Switch", true, {{{"type", "Image"}, {"sprite", "switch-base"}}})});
    // Position matters: other scene builders patch objects[0] as the controller's object, so GC
    // stays first. The group parents start active and their children inactive, so showing a child
    // takes only its own flag.
    json objects = json::array({
        node("GC", true, json::array({controller})),
        node("Levels", true, json::array(), levels),
        node("Controls", true, json::array(), numbered("C", 4, false)),
        node("Panels", true, json::array(), numbered("P", 6, false)),
        node("Weather", true, json::array(), numbered("W", 9, false)),
        node("Controlexaswitch", false),
        node("ChaseCamera", false, {{{"type", "ChaseCamera"}, {"followSpeed", 0}}}),
        node("Map", true, {{{"type", "Minimap"}, {"camera", "./MapCamera"}, {"height", 40}}}, {node("MapCamera")}),
        node("Loading", false),
        node("Progressbarpanel", false),
        node("Skipbtn", false),
        node("Collissionbar", false),
        node("Truck", true),
        node("UI", true, json::array(), ui),
    });
    return {{"format", 1}, {"name", "Gameplay"}, {"objects", objects}};
}

inline json menuScene() { return {{"format", 1}, {"name", "Menu"}, {"objects", json::array({node("MenuRoot")})}}; }

// A runtime whose scene 1 is the fixture (or `scene`) and scene 0 a stand-in menu.
class Gameplay : public ::testing::Test, public test::GameRun {
protected:
    // With `withAds`, the scene gets an ad facade and the run its simulated ad networks.
    void boot(json scene = gameplayScene(), std::uint64_t seed = 1, bool withAds = false) {
        eng::Runtime& rt = restart(eng::RuntimeOptions{.seed = seed});
        // The scene is this call's own copy, so adding the facade leaves the caller's JSON alone.
        // It has to be added before the scene is registered below.
        if (withAds) {
            withServices(platform::BuildSettings{});
            scene["objects"].push_back({{"name", "Ads"}, {"persistent", true}, {"components", {{{"type", "AdsManager"}}}}});
        }
        // Both scenes are registered before the load, so a test can later navigate to index 0 as
        // well as reload index 1.
        rt.scenes().addInline(1, "gameplay-fixture", scene);
        rt.scenes().addInline(0, "menu-fixture", menuScene());
        rt.loadSceneNow(1);
    }

    // Looked up afresh on each call, so after a reload it gives the new scene's controller; a
    // reference kept from before the load would not. at(0) throws when the scene has no
    // controller.
    game::GameController& gc() { return *runtime->scene().componentsOfType<game::GameController>().at(0); }
    // True only if the object and all its parents are active; use activeSelf to test the object's
    // own flag.
    bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    std::string textOf(const std::string& path) { return at(path).getComponent<eng::Text>()->text; }
    float timeScale() { return runtime->time().timeScale(); }
    // Counts the log lines written when an interstitial is asked for in a scene with no ad facade,
    // so it suits runs booted without ads. The wording must match the log message exactly: if that
    // changes, the count drops to 0 and tests that expect 0 still pass.
    int interstitialRequests() {
        int n = 0;
        for (const std::string& line : log.lines())
            if (line.find("No ad facade in this scene: ShowInterstitial skipped") != std::string::npos) ++n;
        return n;
    }
};

}  // namespace gameplaytest
