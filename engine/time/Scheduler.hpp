// ScheduleCall: named operations of scripts run after a delay of scaled time.
// Runtime, step 6: due calls run in due order (ties: request order). A call requested while
// the due calls run waits for the next frame's processing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/time/OwnerLists.hpp"

namespace eng {

class SceneHost;

class Scheduler {
public:
    // Runs `call` on `target` (inside the host's script guard) once `due` has come.
    using Call = std::function<void(Component&)>;
    explicit Scheduler(SceneHost& host) : host_(host) {}
    void schedule(Component& target, std::string_view op, Call call, double due);
    bool isScheduled(const Component& target, std::string_view op) const;
    void cancel(const Component& target, std::string_view op);
    void cancelAll(const Component& target);
    void clear();
    void runDue(double now);
    std::size_t pending() const { return live_; }
    // A target's pending calls in request order, for tools that show them (the explorer).
    struct PendingCall {
        std::string op;
        double due;  // scaled game time
    };
    std::vector<PendingCall> pendingFor(const Component& target) const;

private:
    struct Entry {
        Ref<Component> target;
        const Component* targetPtr;
        std::string op;
        Call call;
        double due = 0.0;
        bool cancelled = false;
        Entry* prevOfOwner = nullptr;
        Entry* nextOfOwner = nullptr;
    };
    // Due order, ties in request order. The heap owns the entries: a cancelled one stays in
    // it until it comes up or the heap is rebuilt.
    struct Due {
        double due;
        std::uint64_t order;
        std::unique_ptr<Entry> entry;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    // Out of its target's list and no longer counted.
    void drop(Entry& e);
    SceneHost& host_;
    std::vector<Due> queue_;  // a min-heap
    // Each target's calls, so cancelling and asking cost what the target has.
    OwnerLists<Entry> byTarget_;
    std::size_t live_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
