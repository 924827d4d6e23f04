// A signal: connect() hands back a Connection that owns the handler's place, and emit()
// calls every handler that was connected when it began (a handler may connect or disconnect
// others, or itself, meanwhile; a handler taken out meanwhile is still called this once).
// An owner keeps its Signal private, so only it emits, and gives listeners a Sink.
// Main thread only, like everything it notifies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Connection.hpp"

namespace eng {

template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    // Connections point at this signal's handlers: a copy would share or lose them.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    Connection connect(Handler handler) {
        const std::uint64_t id = ++slots_->lastId;
        slots_->entries.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return Connection(slots_, id);
    }
    std::size_t size() const { return slots_->entries.size(); }
    bool empty() const { return slots_->entries.empty(); }

    void emit(Args... args) const {
        // The handlers themselves are shared, so one that disconnects itself, or even drops
        // this signal, finishes running; only the list of who is called is copied.
        std::vector<std::shared_ptr<const Handler>> called;
        called.reserve(slots_->entries.size());
        for (const auto& entry : slots_->entries) called.push_back(entry.second);
        for (const auto& handler : called) (*handler)(args...);
    }

private:
    struct Slots final : detail::SlotList {
        void remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const auto& e) { return e.first == id; });
        }
        std::vector<std::pair<std::uint64_t, std::shared_ptr<const Handler>>> entries;
        std::uint64_t lastId = 0;
    };
    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};

// The side of a signal its owner shows to listeners: they connect and count, never emit.
// Valid while the signal is; owners hand out a fresh one on each request.
template <class... Args>
class Sink {
public:
    Sink(Signal<Args...>& signal) : signal_(&signal) {}  // implicit: an owner returns its signal

    Connection connect(typename Signal<Args...>::Handler handler) const { return signal_->connect(std::move(handler)); }
    std::size_t size() const { return signal_->size(); }
    bool empty() const { return signal_->empty(); }

private:
    Signal<Args...>* signal_;
};

}  // namespace eng
