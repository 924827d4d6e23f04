// The per-run outside services and the table that lets scripts find them (see the header).
#include "platform/PlatformServices.hpp"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/runtime/Runtime.hpp"

namespace platform {

namespace {
// Keeps a process-wide table that maps a runtime's address to the services built for it, so code
// holding only a runtime can find them. The constructor adds an entry once the members are built,
// and the destructor removes it before they go. Lookups scan the table, and one mutex guards every
// access.
struct Table {
    std::mutex mutex;
    std::vector<std::pair<const eng::Runtime*, PlatformServices*>> entries;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

PlatformServices::PlatformServices(eng::Runtime& runtime, BuildSettings settings, std::unique_ptr<UrlLauncher> launcher)
    : runtime_(runtime),
      settings_(std::move(settings)),
      device_(std::move(launcher), [&runtime] { runtime.quit(); }),
      primary_(runtime, screen_),
      video_(runtime, screen_, settings_.videoPlacements, settings_.videoDefaultPlacement) {
    std::lock_guard lock(table().mutex);
    // A throw here comes before the new entry is added, so the first owner's entry stays valid;
    // the members already built are destroyed again, which joins the primary network's worker
    // thread.
    for (const auto& [rt, services] : table().entries)
        if (rt == &runtime) throw std::logic_error("this runtime already has its platform services");
    table().entries.emplace_back(&runtime, this);
}

PlatformServices::~PlatformServices() {
    std::lock_guard lock(table().mutex);
    std::erase_if(table().entries, [this](const auto& e) { return e.second == this; });
}

PlatformServices* PlatformServices::of(const eng::Runtime& runtime) {
    std::lock_guard lock(table().mutex);
    for (const auto& [rt, services] : table().entries)
        if (rt == &runtime) return services;
    return nullptr;
}

void PlatformServices::configureAds(const AdSimulation& simulation) {
    primary_.configure(simulation);
    video_.configure(simulation);
}

}  // namespace platform
