// ScheduleCall: named operations of scripts run after a delay of scaled time.
// Runtime, step 6: due calls run in due order (ties: request order). A call requested while
// the due calls run waits for the next frame's processing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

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
    std::size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Component> target;
        const Component* targetPtr;
        std::string op;
        Call call;
        double due;
    };
    // Due order, ties in request order (the request number is the entry's key).
    struct Due {
        double due;
        std::uint64_t order;
        bool operator>(const Due& o) const { return due != o.due ? due > o.due : order > o.order; }
    };
    void drop(std::uint64_t order);
    SceneHost& host_;
    std::unordered_map<std::uint64_t, Entry> entries_;
    // A min-heap; cancelled calls stay in it until they come up or it is rebuilt.
    std::vector<Due> queue_;
    // Each target's calls, so cancelling and asking cost what the target has.
    std::unordered_map<const Component*, std::vector<std::uint64_t>> byTarget_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
