// Platform hooks for a runner with no platform layer linked (the engine's own benches; app/sim
// uses the platform's ScenarioServices): "ads" settings are kept (the runner has checked
// them), the ad counts stay zero, nothing is opened or shared, and "device.quit" reports the
// runtime's quit request.
#pragma once

#include "engine/scenario/ScenarioHooks.hpp"

namespace eng {

class StandInPlatformHooks : public ScenarioHooks {
public:
    void attach(Runtime& runtime) override { runtime_ = &runtime; }
    void detach(Runtime&) override { runtime_ = nullptr; }
    void configureAds(const AdSettings& settings) override { settings_ = settings; }
    nlohmann::json adsValue(std::string_view name) override;
    nlohmann::json deviceValue(std::string_view name) override;

    const AdSettings& settings() const { return settings_; }

private:
    Runtime* runtime_ = nullptr;
    AdSettings settings_;
};

}  // namespace eng
