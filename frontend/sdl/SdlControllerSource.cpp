// SDL game controllers opened and closed by instance id.
#include <SDL.h>

#include "engine/core/Log.hpp"
#include "frontend/view/ControllerSource.hpp"

namespace frontend {

SdlControllerSource::SdlControllerSource() {
    initialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!initialised_) eng::log::warning(std::string("no game controllers: ") + SDL_GetError());
}

SdlControllerSource::~SdlControllerSource() {
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<int> SdlControllerSource::open(int deviceIndex) {
    if (!initialised_ || !SDL_IsGameController(deviceIndex)) return std::nullopt;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        eng::log::warning(std::string("game controller ") + std::to_string(deviceIndex) + " does not open: " + SDL_GetError());
        return std::nullopt;
    }
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
}

void SdlControllerSource::close(int instanceId) {
    if (SDL_GameController* c = SDL_GameControllerFromInstanceID(instanceId)) SDL_GameControllerClose(c);
}

}  // namespace frontend
