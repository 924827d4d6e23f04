// The events of an ad object, as the primary ad network's kit raises them, and their
// arguments. Main thread only.
#pragma once

#include <string>

#include "engine/core/Signal.hpp"

namespace platform {

class AdObject;

struct AdEventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;
};

// What a watched rewarded video pays, as the ad unit is configured on the network's side.
struct Reward {
    std::string type;
    double amount = 0.0;
};

// One event of an ad object: each handler gets the object that raised it and the arguments.
// The object keeps the event to itself and offers the game its sink.
template <class Args>
using AdEvent = eng::Signal<const AdObject&, const Args&>;
template <class Args>
using AdEventSink = eng::Sink<const AdObject&, const Args&>;

}  // namespace platform
