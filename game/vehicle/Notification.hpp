// A notification a control raises for whoever subscribed (none in the game itself yet; a HUD
// effect or a tutorial hint can listen without the control knowing about it).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class Notification {
public:
    using Handler = std::function<void(Args...)>;
    void subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    bool hasSubscribers() const { return !handlers_.empty(); }
    void raise(Args... args) const {
        for (const Handler& h : handlers_) h(args...);
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace game
