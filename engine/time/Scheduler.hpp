// ScheduleCall: named operations of scripts run after a delay of scaled time.
// Runtime, step 6: due calls run in due order (ties: request order). A call requested while
// the due calls run waits for the next frame's processing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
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
    void clear() { entries_.clear(); }
    void runDue(double now);
    std::size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Component> target;
        const Component* targetPtr;
        std::string op;
        Call call;
        double due;
        std::uint64_t order;
    };
    SceneHost& host_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
