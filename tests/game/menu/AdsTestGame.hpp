// A menu-scene stand-in for the ad facade tests: the game's test run with its
// platform services (simulated networks, recording device) built from test settings, and a
// scene holding the facade on a persistent object.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "game/GameTypes.hpp"
#include "game/menu/AdsManager.hpp"
#include "platform/PlatformServices.hpp"
#include "support/GameRun.hpp"

namespace test {

inline nlohmann::json adsScene(const nlohmann::json& fields = nlohmann::json::object(), bool persistent = true) {
    nlohmann::json ads = fields;
    ads["type"] = "AdsManager";
    return {{"format", 1},
            {"objects", {{{"name", "Ads"}, {"persistent", persistent}, {"components", {ads}}}, {{"name", "Menu"}}}}};
}

struct AdsTestGame : ::testing::Test, GameRun {
    AdsTestGame() { withServices(); }
    // A fresh run: new services, new runtime (the services go first).
    void restart() {
        GameRun::restart();
        withServices();
    }
    // Loads the scene as scene 0 and runs its first frame (the facade's set-up).
    void start(const nlohmann::json& scene = adsScene()) {
        runtime->scenes().addInline(0, "menu", scene);
        runtime->loadSceneNow(0);
        runtime->frame(1.0f / 60.0f);
    }
    void simulate(bool fill, platform::ShowResult watch = platform::ShowResult::Finished, double rewardAmount = 10.0) {
        platform::AdSimulation s;
        s.fill = fill;
        s.watch = watch;
        s.reward.amount = rewardAmount;
        services->configureAds(s);
    }
    double now() const { return runtime->time().realtimeSinceStartup(); }
    void run(double seconds) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) runtime->frame(1.0f / 60.0f);
    }
    game::AdsManager& ads() { return *game::AdsManager::_instance; }
    const platform::SimulatedPrimaryAdNetwork::Record& primary() { return services->simulatedPrimaryAds().record(); }
    const platform::SimulatedVideoAdNetwork::Record& video() { return services->simulatedVideoAds().record(); }
};

}  // namespace test
