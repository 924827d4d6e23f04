// What the benches of the real game share: the game module, with the runner's types, so the
// runner plays the shipped scenes as constructsim-sim does (the clock is BenchClock's).
#pragma once

#include "BenchClock.hpp"

#include "engine/scenario/ScenarioProbe.hpp"
#include "game/Module.hpp"

namespace bench {

// Run from the project root: the module's paths start there.
inline const game::Module& gameModule() {
    static const game::Module module = game::makeModule(eng::registerScenarioTypes);
    return module;
}

}  // namespace bench
