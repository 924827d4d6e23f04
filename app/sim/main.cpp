// constructsim-sim: the headless runner. Wiring only: the game module's types, scenes and
// platform hooks go into the engine's scenario runner, which opens the progress store in
// --data-dir or in a temporary folder; --monkey plays the game with random input instead.
#include <iostream>

#include "engine/scenario/Monkey.hpp"
#include "engine/scenario/ScenarioCli.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "game/Module.hpp"
#include "game/scenario/GameRunner.hpp"

int main(int argc, char** argv) {
    const game::Module module = game::makeModule(eng::registerScenarioTypes);
    if (eng::isMonkeyCommand(argc, argv))
        return eng::runMonkeyCommand(argc, argv, game::runnerConfig(module), game::monkeyRules(), std::cout, std::cerr);
    return eng::runScenarioCommand(argc, argv, game::runnerConfig(module), std::cout, std::cerr);
}
