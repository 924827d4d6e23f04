// A signal: handlers connect and disconnect by id, and emit() calls every handler that was
// connected when it began (a handler may connect or disconnect others, or itself).
// Main thread only, like everything it notifies.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for disconnect().
    int connect(Handler handler) {
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void disconnect(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    void emit(Args... args) const {
        const auto handlers = handlers_;
        for (const auto& entry : handlers) entry.second(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

}  // namespace eng
