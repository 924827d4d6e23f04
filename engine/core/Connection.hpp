// One handler's place in a signal, owned by whoever connected it: dropping the connection
// takes the handler out, so a listener that goes takes its handlers with it. The signal may
// go first: its handlers live in a shared list the connection only watches, so a connection
// that outlives its signal is simply no longer connected.
// Main thread only, like the signals.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace eng {

namespace detail {
// What a connection needs of a signal's handler list.
class SlotList {
public:
    virtual void remove(std::uint64_t id) = 0;

protected:
    ~SlotList() = default;
};
}  // namespace detail

class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotList> slots, std::uint64_t id) : slots_(std::move(slots)), id_(id) {}
    Connection(Connection&& other) noexcept : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
    // Drops the handler this one held, then takes over the other's.
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            disconnect();
            slots_ = std::move(other.slots_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    // Takes the handler out now; nothing if it is already out or the signal is gone.
    void disconnect() {
        if (auto slots = slots_.lock()) slots->remove(id_);
        release();
    }
    // Lets go without disconnecting: the handler then stays for the signal's life.
    void release() {
        slots_.reset();
        id_ = 0;
    }
    // The handler is still in a signal that is still there.
    bool connected() const { return !slots_.expired(); }

private:
    std::weak_ptr<detail::SlotList> slots_;
    std::uint64_t id_ = 0;
};

}  // namespace eng
