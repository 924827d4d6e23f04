// constructsim-sim: the headless runner. Wiring only: the game's types and scenes, the
// platform hooks and the store go into the engine's scenario runner.
#include <iostream>
#include <memory>

#include "app/sim/StandInPlatformHooks.hpp"
#include "engine/scenario/ScenarioCli.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scene/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/GameTypes.hpp"
#include "platform/PlatformTypes.hpp"

int main(int argc, char** argv) {
    eng::TypeRegistry types;
    eng::registerEngineTypes(types);
    platform::registerPlatformTypes(types);
    game::registerGameTypes(types);
    eng::registerScenarioTypes(types);

    eng::RunnerConfig config;
    config.types = &types;
    config.makeHooks = [] { return std::make_unique<sim::StandInPlatformHooks>(); };
    config.gameScenes = {{0, "content/scenes/menu.json"}, {1, "content/scenes/gameplay.json"}};
    // The in-memory store until the SQLite store opens one in the folder.
    config.openStore = [](const std::filesystem::path&) { return std::make_unique<eng::PrefsStore>(); };
    return eng::runScenarioCommand(argc, argv, std::move(config), std::cout, std::cerr);
}
