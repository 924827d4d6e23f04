// The game as the scenario runner plays it: the runner's configuration for a game module (the
// platform's simulated ads and device as hooks, the "ads." values they answer) and what the
// monkey plays. Above the runner and the game alike, as platform/scenario is.
#pragma once

#include "engine/scenario/Monkey.hpp"
#include "engine/scenario/ScenarioHooks.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "game/Module.hpp"

namespace game {

// The scenario runner set up to play `module`'s game; the module must outlive it.
eng::RunnerConfig runnerConfig(const Module& module);

// The places the monkey visits and the purchases that may lower the coin balance.
eng::MonkeyGame monkeyRules();

}  // namespace game
