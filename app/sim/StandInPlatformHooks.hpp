// The runner's platform hooks until the platform layer's simulated ad networks and device
// services exist: "ads" settings are kept (the runner has checked them), the ad counts stay
// zero, nothing is opened or shared, and "device.quit" reports the runtime's quit request.
#pragma once

#include "engine/scenario/ScenarioHooks.hpp"

namespace sim {

class StandInPlatformHooks : public eng::ScenarioHooks {
public:
    void attach(eng::Runtime& runtime) override { runtime_ = &runtime; }
    void detach(eng::Runtime&) override { runtime_ = nullptr; }
    void configureAds(const eng::AdSettings& settings) override { settings_ = settings; }
    nlohmann::json adsValue(std::string_view name) override;
    nlohmann::json deviceValue(std::string_view name) override;

    const eng::AdSettings& settings() const { return settings_; }

private:
    eng::Runtime* runtime_ = nullptr;
    eng::AdSettings settings_;
};

}  // namespace sim
