// A signal: connect() hands back a Connection that owns the handler's place, and emit()
// calls the handlers that were connected when it began and are still connected when their
// turn comes: a handler may connect or disconnect others, or itself, or drop the signal, and
// one taken out meanwhile (its listener gone, say) is not called.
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
    // An emit under way calls no one after the signal is gone.
    ~Signal() { slots_->entries.clear(); }

    Connection connect(Handler handler) {
        const std::uint64_t id = ++slots_->lastId;
        slots_->entries.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return Connection(slots_, id);
    }
    std::size_t size() const { return slots_->entries.size(); }
    bool empty() const { return slots_->entries.empty(); }

    void emit(Args... args) const {
        // The list and the handlers are shared, so a handler that disconnects itself, or even
        // drops this signal, finishes running; who is called is fixed when emit begins.
        const std::shared_ptr<Slots> slots = slots_;
        const auto called = slots->entries;
        for (const auto& [id, handler] : called)
            if (slots->holds(id)) (*handler)(args...);
    }

private:
    struct Slots final : detail::SlotList {
        void remove(std::uint64_t id) override {
            std::erase_if(entries, [id](const auto& e) { return e.first == id; });
        }
        bool holds(std::uint64_t id) const {
            for (const auto& e : entries)
                if (e.first == id) return true;
            return false;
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
