/*
 * Steps coroutines from wait to wait. A new sequence runs at once to its first wait, which is
 * turned into a due time; the pass made each frame resumes those that are ready and arms them
 * again. Stopping only marks and queues an entry; the sweep that ends each operation destroys it,
 * once no sequence is being resumed.
 */
#include "engine/time/SequenceRunner.hpp"

#include <algorithm>

#include "engine/core/SceneHost.hpp"
#include "engine/time/Time.hpp"

namespace eng {

// Needs a suspended sequence, as the request is read from its promise. A scaled wait of 2 s made
// at time 10 is due at 12.
void SequenceRunner::arm(Entry& e) {
    const WaitRequest& r = e.sequence.request();
    e.kind = r.kind;
    e.suspendedFrame = host_.time().frameCount();
    if (r.kind == WaitRequest::Kind::Scaled) e.due = host_.time().time() + r.seconds;
    else if (r.kind == WaitRequest::Kind::Realtime) e.due = host_.time().realtimeSinceStartup() + r.seconds;
    else e.due = 0.0;
}

void SequenceRunner::start(Component& owner, std::string_view name, Sequence sequence) {
    if (!sequence.valid()) return;
    auto entry = std::make_unique<Entry>();
    entry->owner = Ref<Component>(&owner);
    entry->ownerPtr = &owner;
    entry->name = std::string(name);
    entry->sequence = std::move(sequence);
    entry->slot = entries_.size();
    // Stays valid if the body starts more sequences: entries_ may reallocate, but it holds
    // pointers.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    // Listed before the first resume, so the body can already be stopped by name from within.
    byOwner_.add(&owner, e);
    ++live_;
    e.running = true;
    ++processing_;
    try {
        e.sequence.resume();
    } catch (...) {
        e.running = false;
        markStopped(e);
        // Must come before sweep, which does nothing while the count is above 0.
        --processing_;
        sweep();
        throw;  // the caller's guard logs it against the caller
    }
    e.running = false;
    --processing_;
    if (e.sequence.done()) markStopped(e);
    else if (!e.stopped) arm(e);
    sweep();
}

std::vector<SequenceRunner::Waiting> SequenceRunner::runningFor(const Component& owner) const {
    std::vector<Waiting> found;
    for (const Entry* e = byOwner_.first(&owner); e; e = e->nextOfOwner)
        if (!e->stopped) found.push_back({e->name, e->kind, e->due});
    return found;
}

void SequenceRunner::markStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    --live_;
    if (!e.swept) {
        e.swept = true;
        stoppedQueue_.push_back(&e);
    }
}

void SequenceRunner::stop(const Component& owner, std::string_view name) {
    Entry* e = byOwner_.first(&owner);
    if (!e) return;
    // Marking leaves the links alone, so the walk can go on; sweep unlinks afterwards.
    for (; e; e = e->nextOfOwner)
        if (e->name == name) markStopped(*e);
    sweep();
}

void SequenceRunner::stopAll(const Component& owner) {
    Entry* e = byOwner_.first(&owner);
    if (!e) return;
    for (; e; e = e->nextOfOwner) markStopped(*e);
    sweep();
}

void SequenceRunner::clear() {
    for (auto& e : entries_)
        if (e) markStopped(*e);
    sweep();
}

std::size_t SequenceRunner::running() const { return live_; }

void SequenceRunner::sweep() {
    // A sequence may stop itself (or the one that resumed it); its frame is destroyed only
    // once nothing is executing inside it.
    if (processing_ > 0) return;
    // Destroying a frame runs the destructors of its locals; whatever they stop is queued in the
    // emptied list, not the one being walked.
    std::vector<Entry*> gone;
    gone.swap(stoppedQueue_);
    for (Entry* e : gone) {
        byOwner_.remove(e->ownerPtr, *e);
        entries_[e->slot].reset();
        ++holes_;
    }
    // 17 holes among 33 entries are enough: 17 > 16 and 34 > 33. Erasing keeps start order but
    // shifts places, so each slot is renumbered. The count check above keeps this out of runDue's
    // index loop.
    if (holes_ > 16 && holes_ * 2 > entries_.size()) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
        for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->slot = i;
        holes_ = 0;
    }
}

void SequenceRunner::runDue() {
    const double now = host_.time().time();
    const double real = host_.time().realtimeSinceStartup();
    const std::int64_t frame = host_.time().frameCount();
    const std::size_t count = entries_.size();  // sequences started now wait for the next pass
    ++processing_;
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i]) continue;
        Entry& e = *entries_[i];
        if (e.stopped || e.suspendedFrame >= frame) continue;
        Component* owner = e.owner.get();
        if (!owner) {
            markStopped(e);
            continue;
        }
        bool due = false;
        switch (e.kind) {
            case WaitRequest::Kind::Scaled: due = now >= e.due; break;
            case WaitRequest::Kind::Realtime: due = real >= e.due; break;
            // The frame check above has already made these wait long enough.
            case WaitRequest::Kind::NextFrame:
            case WaitRequest::Kind::None: due = true; break;
        }
        if (!due) continue;
        e.running = true;
        bool failed = false;
        host_.guarded(*owner, [&] {
            try {
                e.sequence.resume();
            } catch (...) {
                // Noted before the exception goes on to the guard, so the entry is stopped below
                // instead of armed.
                failed = true;
                throw;
            }
        });
        e.running = false;
        if (failed || e.sequence.done()) markStopped(e);
        else if (!e.stopped) arm(e);
    }
    --processing_;
    sweep();
}

}  // namespace eng
