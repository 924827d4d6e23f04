// The simulated video ad network (see the header). Placement state lives on the main
// thread; the worker only decides when loads and results arrive.
#include "platform/ads/SimulatedVideoAdNetwork.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "platform/ads/AdEventThread.hpp"
#include "platform/ads/FullScreenAd.hpp"

namespace platform {

// Each placement goes from loading to ready to shown and back, with its state in one map and the
// delays supplied by the worker. initialize() starts a load per placement, show() clears the ready
// flag and hands the video to showFullScreenAd, and the ended event reports the result and loads
// that placement again. The constructor also enters the default placement, so it is loaded even
// when the list omits it.
SimulatedVideoAdNetwork::SimulatedVideoAdNetwork(eng::Runtime& runtime, AdScreen& screen, std::vector<std::string> placements,
                                                 std::string defaultPlacement)
    : screen_(screen),
      defaultPlacement_(std::move(defaultPlacement)),
      thread_(std::make_shared<AdEventThread>(runtime)) {
    for (auto& p : placements) placements_[std::move(p)];
    placements_[defaultPlacement_];
}

SimulatedVideoAdNetwork::~SimulatedVideoAdNetwork() = default;

void SimulatedVideoAdNetwork::initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    initialized_ = true;
    record_.initializedWith.push_back(gameId);
    record_.testMode = testMode;
    // load() looks up a key that is already in the map, so nothing is inserted while this loop
    // walks it.
    for (auto& [id, placement] : placements_) load(id);
}

bool SimulatedVideoAdNetwork::isReady(const std::string& placementId) const {
    auto it = placements_.find(placementId);
    return initialized_ && it != placements_.end() && it->second.ready;
}

void SimulatedVideoAdNetwork::load(const std::string& placementId) {
    Placement& p = placements_[placementId];
    p.ready = false;
    // The delayed result counts only if no newer load of this placement has begun meanwhile. Fill
    // is captured here too, so a later configure() affects later loads, not this one.
    const std::uint64_t generation = ++p.generation;
    const bool fill = simulation_.fill;
    thread_->after(simulation_.loadDelaySeconds, [this, placementId, generation, fill] {
        Placement& p = placements_[placementId];
        if (p.generation == generation) p.ready = fill;
    });
}

void SimulatedVideoAdNetwork::report(const ShowOptions& options, ShowResult result) {
    if (!options.resultCallback) return;
    // A failure goes out as an event with zero delay instead of being called directly from show().
    thread_->after(0.0, [callback = options.resultCallback, result] { callback(result); });
}

void SimulatedVideoAdNetwork::show(const std::string& placementId, ShowOptions options) {
    if (!isReady(placementId)) {
        report(options, ShowResult::Failed);
        return;
    }
    if (screen_.busy()) {
        eng::log::debug("video ad network: " + placementId + " not shown, another ad is on screen");
        report(options, ShowResult::Failed);
        return;
    }
    placements_[placementId].ready = false;
    ++record_.videoShown;
    record_.shownPlacements.push_back(placementId);
    const ShowResult outcome = simulation_.watch;
    FullScreenAdEvents events;
    events.ended = [this, placementId, options = std::move(options), outcome](bool watchedToEnd) {
        // An early close gives Skipped whatever outcome was configured. The reload comes after the
        // callback, so inside it this placement is still not ready.
        if (options.resultCallback) options.resultCallback(watchedToEnd ? outcome : ShowResult::Skipped);
        load(placementId);
    };
    showFullScreenAd(screen_, thread_, {"video", "video", placementId, record_.testMode}, simulation_.showTimeSeconds,
                     std::move(events));
}

}  // namespace platform
