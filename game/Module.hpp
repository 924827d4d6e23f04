// The game as a whole, the one thing its executables, benches, fuzzers and tests take: its
// types, scenes and asset catalogue, and the game's words the engine and the front end are
// handed as data (the prefs a recorded session checks, the menu's two sound switches, what
// the monkey plays), so neither has to know them.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.hpp"

namespace eng {
class Runtime;
}

namespace game {

// The prefs of the menu's switches: 0 silences every effect, or every music source. `sticks`:
// the joystick axis channels the arms follow, whose deflection the pumps' sound follows.
struct SoundKeys {
    std::string effects;
    std::string music;
    std::vector<std::string> sticks;
};

struct Module {
    eng::TypeRegistry types;
    std::map<int, std::string> scenes;  // index -> scene file, from the project root
    std::filesystem::path catalogue;    // the asset catalogue, from the project root
    std::vector<std::string> recordedPrefs;  // checked at the end of a recorded session
    SoundKeys sound;
    // A runtime played outside the runner (the desktop game, benches, tests) gets the scenes
    // and the catalogue as the runner gives them; `root` is where the catalogue's files are.
    // Throws eng::AssetCatalogError naming the fault.
    void stage(eng::Runtime& runtime, const std::filesystem::path& root = ".") const;
};

using TypeRegistration = void (*)(eng::TypeRegistry&);

// The engine's, the platform's and the game's types, in that order, then `runnerTypes` (the
// scenario runner's probe, for those that play scenarios; the game layer does not link it).
Module makeModule(TypeRegistration runnerTypes = nullptr);

// What the scenario runner needs of the game beyond this (its hooks, the monkey's rules) is in
// game/scenario, above the runner, which this layer does not see.

}  // namespace game
