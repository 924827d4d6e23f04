/*
 * Turns a JSON document into a GamepadMapping and rejects whatever it does not recognise with a
 * GamepadMappingError that begins with the given label. Loading from disk goes through the same
 * parser, with the file's path as the label. Bindings are stored under SDL's own button names, and
 * the same name function serves the controller's events, so the two meet in one lookup.
 */
#include "frontend/sdl/GamepadMapping.hpp"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include "frontend/view/JsonFile.hpp"

namespace frontend {
using nlohmann::json;

const char* gamepadButtonName(int sdlButton) {
    if (sdlButton < 0 || sdlButton >= SDL_CONTROLLER_BUTTON_MAX) return nullptr;
    return SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(sdlButton));
}

GamepadMapping parseGamepadMapping(const json& doc, const std::string& label) {
    // Always throws, so the code after each check can rely on what was checked.
    auto fail = [&](const std::string& why) -> void { throw GamepadMappingError(label + ": " + why); };
    if (!doc.is_object()) fail("the mapping is a JSON object");
    GamepadMapping m;
    if (const std::string odd = unknownField(doc, {"deadZone", "buttons"}); !odd.empty())
        fail("unknown key '" + odd + "' (it takes deadZone, buttons)");
    if (auto it = doc.find("deadZone"); it != doc.end()) {
        // The upper limit keeps 1 - deadZone, by which GamepadInput divides, at 0.05 or more.
        if (!it->is_number() || it->get<double>() < 0.0 || it->get<double>() > 0.95)
            fail("deadZone is a number from 0 to 0.95, not " + it->dump());
        m.deadZone = it->get<float>();
    }
    if (auto it = doc.find("buttons"); it != doc.end()) {
        if (!it->is_object()) fail("buttons is an object of button names");
        std::map<std::string, std::string> spelled;  // SDL's name -> the file's spelling
        for (auto b = it->begin(); b != it->end(); ++b) {
            // SDL reads button names in any case; the bindings are kept under SDL's own
            // spelling, which is what the controller's events are looked up by.
            const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.key().c_str());
            if (button == SDL_CONTROLLER_BUTTON_INVALID) fail("buttons: no controller button '" + b.key() + "'");
            const auto key = mappedKey(*b);
            if (!key) fail("buttons." + b.key() + ": no key named " + b->dump());
            const std::string name = gamepadButtonName(button);
            // "a" and "A" are two keys to JSON but one button to SDL, so the second is refused
            // instead of silently replacing the first.
            if (auto [at, fresh] = spelled.emplace(name, b.key()); !fresh)
                fail("buttons." + b.key() + ": button '" + name + "' is bound twice (also as '" + at->second + "')");
            m.buttons[name] = *key;
        }
    }
    return m;
}

GamepadMapping loadGamepadMapping(const std::filesystem::path& file) {
    return parseGamepadMapping(readJsonFile<GamepadMappingError>(file), file.string());
}

}  // namespace frontend
