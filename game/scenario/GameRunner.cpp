/*
 * Joins a game module's types, scenes and catalogue to the platform's hook factory in one runner
 * configuration.
 */
#include "game/scenario/GameRunner.hpp"

#include <memory>

#include "platform/scenario/ScenarioServices.hpp"

namespace game {

eng::RunnerConfig runnerConfig(const Module& module) {
    eng::RunnerConfig config;
    // Points at the module's own registry rather than holding another.
    config.types = &module.types;
    config.makeHooks = [] { return std::make_unique<platform::ScenarioServices>(); };
    config.adsValues = platform::ScenarioServices::adsValueNames();
    config.gameScenes = module.scenes;
    config.assetCatalog = module.catalogue;
    return config;
}

}  // namespace game
