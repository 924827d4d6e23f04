/*
 * Holds delayed calls in a min-heap by due time, with the same entries threaded through a list per
 * target. Scheduling fills both; cancelling unlinks an entry at once but only flags it in the
 * heap. Each run first pops what has come due, then makes the calls as one batch.
 */
#include "engine/time/Scheduler.hpp"

#include <algorithm>

#include "engine/core/SceneHost.hpp"

namespace eng {

void Scheduler::schedule(Component& target, std::string_view op, Call call, double due) {
    // The raw pointer is the list's key, so the entry can still be unlinked after its target is
    // gone. Allocated on its own, the entry keeps its address while the heap moves.
    auto entry = std::make_unique<Entry>(Entry{Ref<Component>(&target), &target, std::string(op), std::move(call), due});
    byTarget_.add(&target, *entry);
    ++live_;
    queue_.push_back({due, nextOrder_++, std::move(entry)});
    std::push_heap(queue_.begin(), queue_.end(), std::greater<>{});
}

bool Scheduler::isScheduled(const Component& target, std::string_view op) const {
    for (const Entry* e = byTarget_.first(&target); e; e = e->nextOfOwner)
        if (e->target.valid() && e->op == op) return true;
    return false;
}

std::vector<Scheduler::PendingCall> Scheduler::pendingFor(const Component& target) const {
    std::vector<PendingCall> calls;
    for (const Entry* e = byTarget_.first(&target); e; e = e->nextOfOwner)
        if (e->target.valid()) calls.push_back({e->op, e->due});
    return calls;
}

void Scheduler::drop(Entry& e) {
    byTarget_.remove(e.targetPtr, e);
    e.cancelled = true;
    --live_;
}

void Scheduler::cancel(const Component& target, std::string_view op) {
    for (Entry* e = byTarget_.first(&target); e;) {
        // Read before drop, which clears the links.
        Entry* next = e->nextOfOwner;
        if (e->op == op) drop(*e);
        e = next;
    }
}

void Scheduler::cancelAll(const Component& target) {
    while (Entry* e = byTarget_.first(&target)) drop(*e);
}

void Scheduler::clear() {
    queue_.clear();
    byTarget_.clear();
    live_ = 0;
}

void Scheduler::runDue(double now) {
    // Calls cancelled while waiting are skipped here; once they outnumber the live ones
    // the heap is rebuilt, so it never grows past twice what is scheduled.
    if (queue_.size() > 64 && queue_.size() > 2 * live_) {
        // With 10 live calls, 65 queued entries get here: 65 > 64 and 65 > 20.
        std::erase_if(queue_, [](const Due& d) { return d.entry->cancelled; });
        std::make_heap(queue_.begin(), queue_.end(), std::greater<>{});
    }
    std::vector<std::unique_ptr<Entry>> due;
    while (!queue_.empty() && queue_.front().due <= now) {
        std::pop_heap(queue_.begin(), queue_.end(), std::greater<>{});
        std::unique_ptr<Entry> e = std::move(queue_.back().entry);
        queue_.pop_back();
        if (e->cancelled) continue;
        // Unlinked before it runs, so a call can schedule its own op again and only the new
        // request counts as pending.
        drop(*e);
        if (e->target.valid()) due.push_back(std::move(e));
    }
    for (const auto& e : due) {
        Component* c = e->target.get();
        if (!c) continue;  // removed by an earlier call of this batch
        host_.guarded(*c, [&] { e->call(*c); });
    }
}

}  // namespace eng
