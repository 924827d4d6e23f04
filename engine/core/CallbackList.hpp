// The components of a scene that take one per-frame callback, in scene order. Additions
// wait in a side list and join in one merge before the next pass; removals leave a hole
// that the next pass closes; so keeping the order costs what changed, not the scene's size.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"

namespace eng {

class CallbackList {
public:
    explicit CallbackList(FrameCallback which) : which_(which) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    void add(Component& c);
    void erase(Component& c);
    // Its object's place in the scene order changed.
    void moved(Component& c);
    void clear();

    // Calls fn(Component&) for each member in scene order. Members added meanwhile wait for
    // the next pass; members moved meanwhile keep their place until the pass ends.
    template <class Fn>
    void forEach(Fn&& fn) {
        settle();
        iterating_ = true;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Members live wherever they were allocated: fetch a few ahead.
            if (i + kAhead < n) __builtin_prefetch(items_[i + kAhead]);
            if (Component* c = items_[i]) fn(*c);
        }
        iterating_ = false;
        if (!deferred_.empty()) applyDeferred();
    }
    std::size_t size() const { return items_.size() - holes_ + pending_.size() - pendingHoles_; }

private:
    static constexpr std::size_t kAhead = 8;
    static bool before(const Component* a, const Component* b);
    void settle();
    void applyDeferred();
    std::int32_t& slot(Component& c) const { return c.listSlot_[which_]; }

    FrameCallback which_;
    std::vector<Component*> items_;    // sorted; nullptr = a hole
    std::vector<Component*> pending_;  // unsorted; slot -(index + 2)
    std::vector<Component*> deferred_;
    std::size_t holes_ = 0;
    std::size_t pendingHoles_ = 0;
    bool iterating_ = false;
};

}  // namespace eng
