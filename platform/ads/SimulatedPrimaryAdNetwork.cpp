// The simulated primary ad network (see the header). Each ad object keeps its own state on
// the main thread; the worker only decides when its events run.
#include "platform/ads/SimulatedPrimaryAdNetwork.hpp"

#include <utility>

#include "engine/core/Log.hpp"
#include "platform/ads/AdEventThread.hpp"
#include "platform/ads/FullScreenAd.hpp"

namespace platform {

namespace {
// Simulates an ad network in memory: loads and shows are timed by a worker thread, their events
// run on the main thread, and each request is noted in a record. The network object owns one
// shared core with the screen, the simulation settings, the record and the thread, while the ad
// objects hold it weakly and do nothing once it is gone. A load passes through the shared load
// helper, which fills or fails after the configured delay. A show needs a finished load and a free
// screen, uses that load up and then leaves the timing to the full-screen helper.
class SimBanner;
}

struct SimulatedPrimaryAdNetwork::Core {
    Core(eng::Runtime& runtime, AdScreen& s) : screen(s), thread(std::make_shared<AdEventThread>(runtime)) {}
    ~Core() { thread.reset(); }  // join the worker before anything it may touch goes

    // Borrowed, not owned, so the screen must outlive the core; PlatformServices ensures it by
    // declaring its screen before the networks.
    AdScreen& screen;
    AdSimulation simulation;
    Record record;
    // Weak, so that this list never keeps a banner alive after its other owners have let go of it.
    std::vector<std::weak_ptr<SimBanner>> banners;
    // A strong reference, which makes no ownership cycle because the video points back to the core
    // weakly.
    std::shared_ptr<RewardBasedVideoAd> rewarded;
    std::shared_ptr<AdEventThread> thread;
};

using Core = SimulatedPrimaryAdNetwork::Core;

namespace {

// The network's side of an ad object: the simulation raises the object's events through it.
template <class Interface>
class Simulated : public Interface {
public:
    // The event members come from a base that depends on the template parameter, so they are found
    // only through this->.
    void raiseLoaded() { this->loaded_.emit(*this, {}); }
    void raiseFailedToLoad(const std::string& message) { this->failedToLoad_.emit(*this, {message}); }
    void raiseOpening() { this->opening_.emit(*this, {}); }
    void raiseClosed() { this->closed_.emit(*this, {}); }
    void raiseLeavingApplication() { this->leavingApplication_.emit(*this, {}); }
};

// The load half every ad object shares: one load at a time, the newest one wins, and a
// destroyed object hears nothing more. The result runs on the main thread; `self` keeps the
// object, and so this, alive until then. `filled` runs just before a fill is reported.
class Loading {
public:
    // Fill and message are copied when the load is requested, so changing the simulation
    // afterwards leaves a pending load's result as it was.
    template <class Ad>
    void start(Core& core, std::string format, const std::string& adUnitId, const AdRequest& request, std::shared_ptr<Ad> self,
               std::function<void()> filled = {}) {
        core.record.loads.push_back({std::move(format), adUnitId, request});
        // A new request gives up a load that was ready: nothing can be shown until the new result
        // arrives.
        loaded_ = false;
        const std::uint64_t generation = ++generation_;
        const bool fill = core.simulation.fill;
        std::string message = core.simulation.noFillMessage;
        core.thread->after(core.simulation.loadDelaySeconds, [this, self = std::move(self), generation, fill,
                                                              message = std::move(message), filled = std::move(filled)] {
            // Two loads in quick succession get generations 1 and 2. When the first result
            // arrives, 1 no longer equals 2 and it ends silently, so only the second load reports.
            if (generation != generation_ || cancelled_) return;
            // Set before the event is raised, so a handler of the loaded event can already show
            // the ad.
            loaded_ = fill;
            if (!fill) {
                self->raiseFailedToLoad(message);
                return;
            }
            if (filled) filled();
            self->raiseLoaded();
        });
    }
    // Cancelling leaves loaded_ as it was, so both flags are needed to tell whether an ad is
    // ready.
    bool loaded() const { return loaded_ && !cancelled_; }
    void used() { loaded_ = false; }
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

private:
    std::uint64_t generation_ = 0;
    bool loaded_ = false;
    // Nothing sets this back to false, so a destroyed ad object cannot be loaded again; the game
    // has to create a new one.
    bool cancelled_ = false;
};

// What every full-screen show starts with: the network is still there, a load is ready and
// the screen is free. Then the load is used up and the show counted. Null: show nothing.
std::shared_ptr<Core> beginShow(const std::weak_ptr<Core>& network, Loading& loading, const char* what,
                                int SimulatedPrimaryAdNetwork::Record::*shown) {
    auto core = network.lock();
    if (!core || !loading.loaded()) return nullptr;
    // Tested before the load is used up, so a show refused because of a busy screen keeps its ad
    // ready for a later try.
    if (core->screen.busy()) {
        eng::log::debug(std::string("ad network: ") + what + " not shown, another ad is on screen");
        return nullptr;
    }
    loading.used();
    // The caller picks the counter through the member pointer. The parentheses are required, as ++
    // would otherwise bind to the record itself.
    ++(core->record.*shown);
    return core;
}

class SimBanner : public Simulated<BannerView>, public std::enable_shared_from_this<SimBanner> {
public:
    SimBanner(std::weak_ptr<Core> core, std::string adUnitId, AdSize size, AdPosition position)
        : core_(std::move(core)), adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    const std::string& adUnitId() const override { return adUnitId_; }

    void loadAd(const AdRequest& request) override {
        auto core = core_.lock();
        if (!core || loading_.cancelled()) return;
        loading_.start(*core, "banner", adUnitId_, request, shared_from_this(), [this] {
            // Each load of a visible banner still reports its result, but the banner counts as
            // shown only once until it is destroyed.
            if (onScreen_) return;  // a refresh of a banner already up
            onScreen_ = true;
            if (auto core = core_.lock()) ++core->record.bannerShown;
        });
    }
    void destroy() override {
        loading_.cancel();
        onScreen_ = false;
    }

    bool onScreen() const { return onScreen_; }
    SimulatedPrimaryAdNetwork::Banner describe() const { return {adUnitId_, size_, position_}; }

private:
    std::weak_ptr<Core> core_;
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    Loading loading_;
    bool onScreen_ = false;
};

class SimInterstitial : public Simulated<InterstitialAd>, public std::enable_shared_from_this<SimInterstitial> {
public:
    SimInterstitial(std::weak_ptr<Core> core, std::string adUnitId) : core_(std::move(core)), adUnitId_(std::move(adUnitId)) {}
    const std::string& adUnitId() const override { return adUnitId_; }

    void loadAd(const AdRequest& request) override {
        auto core = core_.lock();
        if (!core || loading_.cancelled()) return;
        loading_.start(*core, "interstitial", adUnitId_, request, shared_from_this());
    }
    bool isLoaded() const override { return loading_.loaded(); }

    void show() override {
        auto core = beginShow(core_, loading_, "interstitial", &SimulatedPrimaryAdNetwork::Record::interstitialShown);
        if (!core) return;
        // The callbacks share ownership of the ad, so its closing is still reported if the game
        // drops its own pointer during the show.
        auto self = shared_from_this();
        FullScreenAdEvents events;
        events.opened = [self] { self->raiseOpening(); };
        // An interstitial pays nothing, so it closes the same way whether it ran its time or the
        // player ended it early.
        events.ended = [self](bool) { self->raiseClosed(); };
        events.clicked = [self] { self->raiseLeavingApplication(); };
        showFullScreenAd(core->screen, core->thread, {"primary", "interstitial", adUnitId_, false},
                         core->simulation.showTimeSeconds, std::move(events));
    }
    void destroy() override { loading_.cancel(); }

private:
    std::weak_ptr<Core> core_;
    std::string adUnitId_;
    Loading loading_;
};

class SimRewardedVideo : public Simulated<RewardBasedVideoAd>, public std::enable_shared_from_this<SimRewardedVideo> {
public:
    explicit SimRewardedVideo(std::weak_ptr<Core> core) : core_(std::move(core)) {}
    const std::string& adUnitId() const override { return adUnitId_; }

    void loadAd(const AdRequest& request, const std::string& adUnitId) override {
        auto core = core_.lock();
        if (!core) return;
        // Replaced at the request, not at the result, so adUnitId() names the latest unit asked
        // for and is empty before the first load.
        adUnitId_ = adUnitId;
        loading_.start(*core, "rewarded video", adUnitId, request, shared_from_this());
    }
    bool isLoaded() const override { return loading_.loaded(); }

    void show() override {
        auto core = beginShow(core_, loading_, "rewarded video", &SimulatedPrimaryAdNetwork::Record::rewardedShown);
        if (!core) return;
        auto self = shared_from_this();
        // Outcome and reward are fixed when the show begins; reconfiguring the simulation while
        // the video is up affects later shows only.
        const bool pays = core->simulation.watch == ShowResult::Finished;
        const Reward reward = core->simulation.reward;
        FullScreenAdEvents events;
        events.opened = [self] {
            self->raiseOpening();
            self->started_.emit(*self, {});
        };
        events.ended = [self, pays, reward](bool watchedToEnd) {
            // Paying takes both a video that ran to its end and a simulated outcome of Finished.
            // The reward is raised before the closing, so a handler of the closed event can
            // already know whether it was earned.
            if (watchedToEnd && pays) self->rewarded_.emit(*self, reward);
            self->raiseClosed();
        };
        events.clicked = [self] { self->raiseLeavingApplication(); };
        showFullScreenAd(core->screen, core->thread, {"primary", "rewarded video", adUnitId_, false},
                         core->simulation.showTimeSeconds, std::move(events));
    }

private:
    std::weak_ptr<Core> core_;
    std::string adUnitId_;
    Loading loading_;
};

}  // namespace

SimulatedPrimaryAdNetwork::SimulatedPrimaryAdNetwork(eng::Runtime& runtime, AdScreen& screen)
    : core_(std::make_shared<Core>(runtime, screen)) {}

SimulatedPrimaryAdNetwork::~SimulatedPrimaryAdNetwork() = default;

void SimulatedPrimaryAdNetwork::setiOSAppPauseOnBackground(bool pause) { core_->record.pauseOnBackground = pause; }

void SimulatedPrimaryAdNetwork::initialize(const std::string& appId) { core_->record.initializedWith.push_back(appId); }

std::shared_ptr<BannerView> SimulatedPrimaryAdNetwork::createBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto banner = std::make_shared<SimBanner>(core_, adUnitId, size, position);
    // Clears out banners that no longer exist, so the list does not keep growing as the game
    // replaces them.
    std::erase_if(core_->banners, [](const auto& b) { return b.expired(); });
    core_->banners.push_back(banner);
    return banner;
}

std::shared_ptr<InterstitialAd> SimulatedPrimaryAdNetwork::createInterstitial(const std::string& adUnitId) {
    return std::make_shared<SimInterstitial>(core_, adUnitId);
}

std::shared_ptr<RewardBasedVideoAd> SimulatedPrimaryAdNetwork::rewardBasedVideo() {
    // Created on first use and then kept by the core, so handlers connected by different callers
    // all sit on the same object.
    if (!core_->rewarded) core_->rewarded = std::make_shared<SimRewardedVideo>(core_);
    return core_->rewarded;
}

void SimulatedPrimaryAdNetwork::configure(const AdSimulation& simulation) { core_->simulation = simulation; }
const AdSimulation& SimulatedPrimaryAdNetwork::simulation() const { return core_->simulation; }
const SimulatedPrimaryAdNetwork::Record& SimulatedPrimaryAdNetwork::record() const { return core_->record; }
AdEventThread& SimulatedPrimaryAdNetwork::events() { return *core_->thread; }

std::vector<SimulatedPrimaryAdNetwork::Banner> SimulatedPrimaryAdNetwork::bannersOnScreen() const {
    std::vector<Banner> out;
    // Banners still waiting for their first fill, destroyed or no longer alive are left out; the
    // rest come in order of creation.
    for (const auto& weak : core_->banners)
        if (auto b = weak.lock(); b && b->onScreen()) out.push_back(b->describe());
    return out;
}

}  // namespace platform
