#include "engine/time/Scheduler.hpp"

#include <algorithm>

#include "engine/core/SceneHost.hpp"

namespace eng {

void Scheduler::schedule(Component& target, std::string_view op, Call call, double due) {
    entries_.push_back(Entry{Ref<Component>(&target), &target, std::string(op), std::move(call), due, nextOrder_++});
}

bool Scheduler::isScheduled(const Component& target, std::string_view op) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.targetPtr == &target && e.target.valid() && e.op == op;
    });
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    std::erase_if(entries_, [&](const Entry& e) { return e.targetPtr == &target && e.op == op; });
}

void Scheduler::cancelAll(const Component& target) {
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
        Component* c = e.target.get();
        if (!c) continue;  // removed by an earlier call of this batch
        host_.guarded(*c, [&] { e.call(*c); });
    }
}

}  // namespace eng
