// The outside services of one run of the game: the build settings, the two simulated ad
// networks with the ad screen they share, and the device services. Whoever creates the
// runtime creates these right after it (the desktop game, the headless runner's hooks, tests)
// and destroys them before it; scripts find them through PlatformServices::of(runtime()).
// Main thread only, except the networks' own worker threads.
#pragma once

#include <memory>

#include "platform/ads/AdScreen.hpp"
#include "platform/ads/AdSimulation.hpp"
#include "platform/ads/SimulatedPrimaryAdNetwork.hpp"
#include "platform/ads/SimulatedVideoAdNetwork.hpp"
#include "platform/device/BuildSettings.hpp"
#include "platform/device/DesktopDevice.hpp"
#include "platform/device/UrlLauncher.hpp"

namespace eng {
class Runtime;
}

namespace platform {

class PlatformServices {
public:
    // One per runtime; a second one for the same runtime throws.
    PlatformServices(eng::Runtime& runtime, BuildSettings settings, std::unique_ptr<UrlLauncher> launcher);
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    // The services of that runtime, or nullptr when it has none (a bare test runtime).
    static PlatformServices* of(const eng::Runtime& runtime);

    const BuildSettings& settings() const { return settings_; }
    PrimaryAdNetwork& primaryAds() { return primary_; }
    VideoAdNetwork& videoAds() { return video_; }
    Device& device() { return device_; }

    // --- simulation side: the runner, the front end and tests ---------------------------
    void configureAds(const AdSimulation& simulation);
    SimulatedPrimaryAdNetwork& simulatedPrimaryAds() { return primary_; }
    SimulatedVideoAdNetwork& simulatedVideoAds() { return video_; }
    DesktopDevice& desktopDevice() { return device_; }
    AdScreen& adScreen() { return screen_; }

private:
    eng::Runtime& runtime_;
    BuildSettings settings_;
    AdScreen screen_;  // before the networks: it outlives them
    DesktopDevice device_;
    SimulatedPrimaryAdNetwork primary_;
    SimulatedVideoAdNetwork video_;
};

}  // namespace platform
