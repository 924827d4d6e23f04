// Which key each game-controller button holds, and the sticks' dead zone, read from
// content/input/gamepad.json: {"deadZone": 0.2, "buttons": {"a": "Return", "back": "Escape"}}.
// Button names are SDL's ("a", "b", "x", "y", "back", "guide", "start", "leftstick",
// "rightstick", "leftshoulder", "rightshoulder", "dpup", "dpdown", "dpleft", "dpright"), key
// names those of scene files. The triggers always drive "Vertical" (right forward, left back).
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/KeyCode.hpp"
#include "frontend/view/InputMappingFile.hpp"

namespace frontend {

class GamepadMappingError : public InputMappingError {
public:
    using InputMappingError::InputMappingError;
};

struct GamepadMapping {
    // Stick deflections below this (0 ... 1) read as 0; above it they are rescaled to start at 0.
    float deadZone = 0.2f;
    std::map<std::string, eng::KeyCode> buttons;  // SDL button name -> key
};

// Throws GamepadMappingError naming `label` and the entry: an unknown button or key name, a
// button bound twice (button names are read in any case, as SDL reads them), a
// dead zone outside 0 ... 0.95, an unknown field.
GamepadMapping parseGamepadMapping(const nlohmann::json& doc, const std::string& label);
// Also for a file that is missing or not JSON.
GamepadMapping loadGamepadMapping(const std::filesystem::path& file);

// "a", "dpup", ... for SDL_GameControllerButton values; nullptr for an invalid one.
const char* gamepadButtonName(int sdlButton);

}  // namespace frontend
