// The headless runner's platform hooks: for each scenario it reads the build settings and
// creates the run's PlatformServices (simulated ad networks, device services whose address
// opener only records), applies the "ads" steps to both networks, and answers the "ads." and
// "device." selectors. app/sim hands one of these to the runner per scenario.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/scenario/ScenarioHooks.hpp"
#include "platform/PlatformServices.hpp"
#include "platform/ads/AdSimulation.hpp"

namespace platform {

class ScenarioServices : public eng::ScenarioHooks {
public:
    explicit ScenarioServices(std::filesystem::path settingsFile = BuildSettings::DefaultPath);
    ~ScenarioServices() override;

    // Throws SettingsError when the settings file is broken; the scenario then cannot run.
    void attach(eng::Runtime& runtime) override;
    void detach(eng::Runtime& runtime) override;
    void configureAds(const eng::AdSettings& settings) override;
    nlohmann::json adsValue(std::string_view name) override;
    // The names adsValue answers: the runner's "ads." values (RunnerConfig::adsValues).
    static const std::vector<std::string>& adsValueNames();
    nlohmann::json deviceValue(std::string_view name) override;

    PlatformServices* services() { return services_.get(); }
    // The runner's "ads" step in the networks' own terms; throws on an unknown "watch".
    static AdSimulation toSimulation(const eng::AdSettings& settings);

private:
    std::filesystem::path settingsFile_;
    eng::Runtime* runtime_ = nullptr;
    AdSimulation simulation_;
    std::unique_ptr<PlatformServices> services_;
};

}  // namespace platform
