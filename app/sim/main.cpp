// constructsim-sim: the headless runner. Wiring only: the game's types and scenes and the
// platform hooks go into the engine's scenario runner, which opens the progress store in
// --data-dir or in a temporary folder; --monkey plays the game with random input instead.
#include <iostream>
#include <memory>

#include "MonkeyGame.hpp"
#include "engine/scenario/Monkey.hpp"
#include "engine/scenario/ScenarioCli.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/runtime/EngineTypes.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/scenario/ScenarioServices.hpp"

int main(int argc, char** argv) {
    eng::TypeRegistry types;
    eng::registerEngineTypes(types);
    platform::registerPlatformTypes(types);
    game::registerGameTypes(types);
    eng::registerScenarioTypes(types);

    eng::RunnerConfig config;
    config.types = &types;
    config.makeHooks = [] { return std::make_unique<platform::ScenarioServices>(); };
    config.gameScenes = {{0, "content/scenes/menu.json"}, {1, "content/scenes/gameplay.json"}};
    config.assetCatalog = "content/assets.json";
    if (eng::isMonkeyCommand(argc, argv))
        return eng::runMonkeyCommand(argc, argv, std::move(config), app::monkeyGame(), std::cout, std::cerr);
    return eng::runScenarioCommand(argc, argv, std::move(config), std::cout, std::cerr);
}
