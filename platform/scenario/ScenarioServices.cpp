// The headless runner's platform hooks (see the header).
#include "platform/scenario/ScenarioServices.hpp"

#include <stdexcept>

#include "engine/runtime/Runtime.hpp"

namespace platform {

ScenarioServices::ScenarioServices(std::filesystem::path settingsFile) : settingsFile_(std::move(settingsFile)) {}

ScenarioServices::~ScenarioServices() = default;

void ScenarioServices::attach(eng::Runtime& runtime) {
    // The previous run's services go before the runtime pointer changes. If loading the settings
    // then throws, services_ stays empty and both value methods answer null.
    services_.reset();
    runtime_ = &runtime;
    services_ = std::make_unique<PlatformServices>(runtime, loadBuildSettings(settingsFile_), std::make_unique<RecordingUrlLauncher>());
    // simulation_ outlives any one set of services, so settings given before attach, or during an
    // earlier run, reach the new networks too.
    services_->configureAds(simulation_);
}

void ScenarioServices::detach(eng::Runtime&) {
    // The services were built on the runtime, so they are destroyed before its pointer is dropped.
    services_.reset();
    runtime_ = nullptr;
}

AdSimulation ScenarioServices::toSimulation(const eng::AdSettings& settings) {
    AdSimulation s;
    s.fill = settings.fill;
    s.loadDelaySeconds = settings.loadDelay;
    s.showTimeSeconds = settings.showTime;
    // The match is exact, case included: "Finished" falls through to the throw.
    if (settings.watch == "finished") s.watch = ShowResult::Finished;
    else if (settings.watch == "skipped") s.watch = ShowResult::Skipped;
    else if (settings.watch == "failed") s.watch = ShowResult::Failed;
    else throw std::invalid_argument("ads.watch: expected finished, skipped or failed, got '" + settings.watch + "'");
    return s;
}

void ScenarioServices::configureAds(const eng::AdSettings& settings) {
    // The conversion throws before the assignment, so a bad "watch" leaves the earlier simulation
    // in force. Without services the value just waits for attach.
    simulation_ = toSimulation(settings);
    if (services_) services_->configureAds(simulation_);
}

const std::vector<std::string>& ScenarioServices::adsValueNames() {
    // Keep these in step with the names adsValue compares, since a name listed only here would
    // make it throw.
    static const std::vector<std::string> names{"interstitialShown", "rewardedShown", "videoShown", "bannerShown"};
    return names;
}

nlohmann::json ScenarioServices::adsValue(std::string_view name) {
    // This comes before the name checks, so while detached even an unknown name gives null instead
    // of throwing.
    if (!services_) return nullptr;
    const auto& primary = services_->simulatedPrimaryAds().record();
    if (name == "interstitialShown") return primary.interstitialShown;
    if (name == "rewardedShown") return primary.rewardedShown;
    if (name == "bannerShown") return primary.bannerShown;
    if (name == "videoShown") return services_->simulatedVideoAds().record().videoShown;
    throw std::invalid_argument("no ads value '" + std::string(name) + "'");
}

nlohmann::json ScenarioServices::deviceValue(std::string_view name) {
    if (!services_) return nullptr;
    const DesktopDevice& device = services_->desktopDevice();
    // Nothing opened yet reads as null, not as an empty string.
    if (name == "opened") return device.lastOpened().empty() ? nlohmann::json(nullptr) : nlohmann::json(device.lastOpened());
    if (name == "shared") return device.shared();
    // Quitting through the device or by any other way the runtime was asked to.
    if (name == "quit") return device.quitRequested() || (runtime_ && runtime_->quitRequested());
    throw std::invalid_argument("no device value '" + std::string(name) + "'");
}

}  // namespace platform
