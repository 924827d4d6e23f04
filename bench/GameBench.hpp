// What the benches of the real game share: the whole game's types and the runner set up to
// play the shipped scenes as constructsim-sim does (the clock is BenchClock's).
#pragma once

#include <memory>

#include "BenchClock.hpp"

#include "engine/runtime/EngineTypes.hpp"
#include "engine/scenario/ScenarioProbe.hpp"
#include "engine/scenario/ScenarioRunner.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "game/GameTypes.hpp"
#include "platform/PlatformTypes.hpp"
#include "platform/scenario/ScenarioServices.hpp"

namespace bench {

inline void registerGameTypes(eng::TypeRegistry& types) {
    eng::registerEngineTypes(types);
    platform::registerPlatformTypes(types);
    game::registerGameTypes(types);
    eng::registerScenarioTypes(types);
}

// The game's scenes, catalogue and platform hooks; run from the project root.
inline eng::RunnerConfig gameRunner(const eng::TypeRegistry& types) {
    eng::RunnerConfig config;
    config.types = &types;
    config.makeHooks = [] { return std::make_unique<platform::ScenarioServices>(); };
    config.gameScenes = {{0, "content/scenes/menu.json"}, {1, "content/scenes/gameplay.json"}};
    config.assetCatalog = "content/assets.json";
    return config;
}

}  // namespace bench
