// A stand-in for the video ad network: initialised once with a game id, it loads each of the
// game's placements (after the simulated delay, with the simulated fill) and again after each
// show; a shown video takes the shared ad screen for the show time and ends with the
// simulated outcome, or as skipped when the player closes it early. Results are raised on the
// network's worker thread and run on the main thread (AdEventThread).
// Must not outlive the runtime or the ad screen; destroying it joins its worker.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdScreen.hpp"
#include "platform/ads/AdSimulation.hpp"
#include "platform/ads/VideoAdNetwork.hpp"

namespace eng {
class Runtime;
}

namespace platform {

class AdEventThread;

class SimulatedVideoAdNetwork : public VideoAdNetwork {
public:
    struct Record {
        std::vector<std::string> initializedWith;  // game ids
        bool testMode = false;
        int videoShown = 0;
        std::vector<std::string> shownPlacements;
    };

    // `placements`: the game's placements as configured on the network's side;
    // `defaultPlacement` is the one shown without a name.
    SimulatedVideoAdNetwork(eng::Runtime& runtime, AdScreen& screen, std::vector<std::string> placements,
                            std::string defaultPlacement);
    ~SimulatedVideoAdNetwork() override;

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady() const override { return isReady(defaultPlacement_); }
    bool isReady(const std::string& placementId) const override;
    void show() override { show(defaultPlacement_, {}); }
    void show(const std::string& placementId, ShowOptions options) override;

    // --- simulation side ------------------------------------------------------------------
    void configure(const AdSimulation& simulation) { simulation_ = simulation; }
    const AdSimulation& simulation() const { return simulation_; }
    const Record& record() const { return record_; }
    AdEventThread& events() { return *thread_; }

private:
    struct Placement {
        bool ready = false;
        std::uint64_t generation = 0;
    };
    void load(const std::string& placementId);
    void report(const ShowOptions& options, ShowResult result);

    AdScreen& screen_;
    std::string defaultPlacement_;
    std::map<std::string, Placement> placements_;
    AdSimulation simulation_;
    Record record_;
    bool initialized_ = false;
    // Last, so it is joined first; its events may use `this` because none runs after that.
    std::shared_ptr<AdEventThread> thread_;
};

}  // namespace platform
