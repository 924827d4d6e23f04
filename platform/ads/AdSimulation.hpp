// How the simulated ad networks behave from now on: whether loads fill, how long a load
// takes, how long a shown ad stays up and how a shown video ends. The headless runner's
// "ads" step changes it; the desktop game keeps the defaults.
#pragma once

#include <string>

#include "platform/ads/AdEvent.hpp"
#include "platform/ads/VideoAdNetwork.hpp"

namespace platform {

struct AdSimulation {
    bool fill = true;
    double loadDelaySeconds = 0.5;
    double showTimeSeconds = 1.0;
    ShowResult watch = ShowResult::Finished;
    // What the primary network's rewarded unit reports; the game pays its own amount.
    Reward reward{"coins", 10.0};
    std::string noFillMessage = "No fill";
};

}  // namespace platform
