// The game layer's test fixture: every type of the game in one registry made once, a runtime
// on inline scenes, the platform's services when a test wants them, and the log captured.
// Each folder's fixture builds on it with the words of what it tests.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/TypeRegistry.hpp"
#include "engine/store/PrefsStore.hpp"
#include "platform/PlatformServices.hpp"
#include "support/GameModule.hpp"
#include "support/SceneAccess.hpp"

namespace test {

inline const eng::TypeRegistry& gameRegistry() {
    static const eng::TypeRegistry r = gameTypes();
    return r;
}

// Build settings naming every ad unit and page, so the ad and device tests can tell them apart.
inline platform::BuildSettings adTestSettings() {
    platform::BuildSettings s;
    s.storePage = "https://store.example/game";
    s.developerPage = "https://store.example/maker";
    s.shareSubject = "Subject";
    s.shareBody = "https://store.example/game + Subject";
    s.primaryAds = {"own-app", "own-banner", "own-interstitial", "own-rewarded"};
    s.primarySampleAds = {"sample-app", "sample-banner", "sample-interstitial", "sample-rewarded"};
    s.testDeviceId = "0123456789abcdef0123456789ABCDEF";
    s.videoGameId = "video-game";
    s.videoPlacements = {"video", "rewardedVideo"};
    s.videoDefaultPlacement = "video";
    return s;
}

inline nlohmann::json sceneWith(nlohmann::json objects) {
    return nlohmann::json{{"format", 1}, {"objects", std::move(objects)}};
}

// A runtime of the game with `scene` loaded as scene 0.
inline std::unique_ptr<eng::Runtime> gameRuntime(const nlohmann::json& scene, eng::RuntimeOptions options = {},
                                                 eng::Screen screen = {}, const std::string& label = "test-scene") {
    auto rt = std::make_unique<eng::Runtime>(gameRegistry(), std::move(options));
    rt->screen() = screen;
    rt->scenes().addInline(0, label, scene);
    rt->loadSceneNow(0);
    return rt;
}

struct GameRun {
    eng::LogCapture log;
    std::unique_ptr<eng::Runtime> runtime = std::make_unique<eng::Runtime>(gameRegistry());
    std::unique_ptr<platform::PlatformServices> services;  // dropped before the runtime

    ~GameRun() { services.reset(); }

    // A fresh run: the last one's services go first, then its runtime.
    eng::Runtime& restart(eng::RuntimeOptions options = {}) {
        services.reset();
        runtime = std::make_unique<eng::Runtime>(gameRegistry(), std::move(options));
        return *runtime;
    }
    platform::PlatformServices& withServices(const platform::BuildSettings& settings = adTestSettings()) {
        services = std::make_unique<platform::PlatformServices>(*runtime, settings,
                                                                std::make_unique<platform::RecordingUrlLauncher>());
        return *services;
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) runtime->frame(dt);
    }
    void seconds(double s, float dt = 1.0f / 60.0f) { frames(static_cast<int>(s / dt + 0.5), dt); }
    eng::SceneObject& at(const std::string& path) { return objectAt(*runtime, path); }
    template <class T>
    T& component(const std::string& path) {
        return componentAt<T>(*runtime, path);
    }
    eng::PrefsStore& prefs() { return runtime->prefs(); }
};

}  // namespace test
