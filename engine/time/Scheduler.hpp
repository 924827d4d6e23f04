// ScheduleCall: named operations of scripts run after a delay of scaled time.
// Runtime, step 6: due calls run in due order (ties: request order). A call requested while
// the due calls run waits for the next frame's processing.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Ref.hpp"

namespace eng {

class Script;
class Runtime;
struct OpInfo;

class Scheduler {
public:
    explicit Scheduler(Runtime& runtime) : runtime_(runtime) {}
    void schedule(Script& target, const OpInfo& op, double due);
    bool isScheduled(const Script& target, std::string_view op) const;
    void cancel(const Script& target, std::string_view op);
    void cancelAll(const Script& target);
    void clear() { entries_.clear(); }
    void runDue(double now);
    std::size_t pending() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Script> target;
        const Script* targetPtr;
        const OpInfo* op;
        double due;
        std::uint64_t order;
    };
    Runtime& runtime_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace eng
