#include "engine/time/Scheduler.hpp"

#include <algorithm>

#include "engine/core/SceneHost.hpp"

namespace eng {

void Scheduler::schedule(Component& target, std::string_view op, Call call, double due) {
    const std::uint64_t order = nextOrder_++;
    entries_.emplace(order, Entry{Ref<Component>(&target), &target, std::string(op), std::move(call), due});
    byTarget_[&target].push_back(order);
    queue_.push_back({due, order});
    std::push_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

bool Scheduler::isScheduled(const Component& target, std::string_view op) const {
    const auto it = byTarget_.find(&target);
    if (it == byTarget_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](std::uint64_t order) {
        const Entry& e = entries_.at(order);
        return e.target.valid() && e.op == op;
    });
}

void Scheduler::drop(std::uint64_t order) {
    const auto it = entries_.find(order);
    if (it == entries_.end()) return;
    const auto t = byTarget_.find(it->second.targetPtr);
    if (t != byTarget_.end()) {
        std::erase(t->second, order);
        if (t->second.empty()) byTarget_.erase(t);
    }
    entries_.erase(it);
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    const auto it = byTarget_.find(&target);
    if (it == byTarget_.end()) return;
    std::vector<std::uint64_t> matching;
    for (std::uint64_t order : it->second)
        if (entries_.at(order).op == op) matching.push_back(order);
    for (std::uint64_t order : matching) drop(order);
}

void Scheduler::cancelAll(const Component& target) {
    const auto it = byTarget_.find(&target);
    if (it == byTarget_.end()) return;
    for (std::uint64_t order : it->second) entries_.erase(order);
    byTarget_.erase(it);
}

void Scheduler::clear() {
    entries_.clear();
    queue_.clear();
    byTarget_.clear();
}

void Scheduler::runDue(double now) {
    // Calls cancelled while waiting are skipped here; once they outnumber the live ones
    // the heap is rebuilt, so it never grows past twice what is scheduled.
    if (queue_.size() > 64 && queue_.size() > 2 * entries_.size()) {
        std::erase_if(queue_, [&](const Due& d) { return !entries_.count(d.order); });
        std::make_heap(queue_.begin(), queue_.end(), std::greater<>{});
    }
    std::vector<Entry> due;
    while (!queue_.empty() && queue_.front().due <= now) {
        const std::uint64_t order = queue_.front().order;
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>{});
        queue_.pop_back();
        const auto it = entries_.find(order);
        if (it == entries_.end()) continue;
        if (it->second.target.valid()) due.push_back(std::move(it->second));
        drop(order);
    }
    for (const Entry& e : due) {
        Component* c = e.target.get();
        if (!c) continue;  // removed by an earlier call of this batch
        host_.guarded(*c, [&] { e.call(*c); });
    }
}

}  // namespace eng
