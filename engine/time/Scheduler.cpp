#include "engine/time/Scheduler.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/core/Script.hpp"

namespace eng {

void Scheduler::schedule(Script& target, const OpInfo& op, double due) {
    entries_.push_back(Entry{Ref<Script>(&target), &target, &op, due, nextOrder_++});
}

bool Scheduler::isScheduled(const Script& target, std::string_view op) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.targetPtr == &target && e.target.valid() && e.op->name == op;
    });
}

void Scheduler::cancel(const Script& target, std::string_view op) {
    std::erase_if(entries_, [&](const Entry& e) { return e.targetPtr == &target && e.op->name == op; });
}

void Scheduler::cancelAll(const Script& target) {
    std::erase_if(entries_, [&](const Entry& e) { return e.targetPtr == &target; });
}

void Scheduler::runDue(double now) {
    std::erase_if(entries_, [](const Entry& e) { return !e.target.valid(); });
    std::vector<Entry> due;
    for (const Entry& e : entries_)
        if (e.due <= now) due.push_back(e);
    if (due.empty()) return;
    std::erase_if(entries_, [&](const Entry& e) { return e.due <= now; });
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Entry& e : due) {
        Script* s = e.target.get();
        if (!s) continue;  // removed by an earlier call of this batch
        runtime_.guarded(*s, [&] { e.op->call(*s, OpArg{}); });
    }
}

}  // namespace eng
