// One event of an ad object, as the primary ad network's kit raises it: a list of handlers,
// each given the object that raised it and the event's arguments. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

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

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(const AdObject& sender, const Args& args)>;

    // Returns an id for remove().
    int add(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    std::size_t size() const { return handlers_.size(); }

    // A handler may add or remove handlers; this raise goes to those registered when it began.
    void raise(const AdObject& sender, const Args& args) const {
        const auto handlers = handlers_;
        for (const auto& [id, handler] : handlers) handler(sender, args);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace platform
