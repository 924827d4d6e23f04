/*
 * Keeps components sorted by their object's order key, then by sequence number, without shifting
 * entries at each change. Additions wait in pending_ and removals leave null holes, so the indices
 * held in the components' slots stay valid until settle() compacts, merges and renumbers. A listed
 * component whose order changes is erased and added again, or noted in deferred_ while iterating_
 * is set.
 */
#include "engine/core/CallbackList.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"

namespace eng {

bool CallbackList::before(const Component* a, const Component* b) {
    const std::uint64_t ka = a->object_->orderKey_, kb = b->object_->orderKey_;
    return ka != kb ? ka < kb : a->seq_ < b->seq_;
}

void CallbackList::add(Component& c) {
    if (slot(c) != -1) return;
    // A slot of -1 means not listed, 0 and up is an index in items_, and -2 and below a place in
    // pending_: index 3 is stored as -5, which erase() turns back into 5 - 2 = 3.
    slot(c) = -static_cast<std::int32_t>(pending_.size()) - 2;
    pending_.push_back(&c);
}

void CallbackList::erase(Component& c) {
    std::int32_t& s = slot(c);
    if (s >= 0) {
        items_[static_cast<std::size_t>(s)] = nullptr;
        ++holes_;
    } else if (s <= -2) {
        pending_[static_cast<std::size_t>(-s - 2)] = nullptr;
        ++pendingHoles_;
    }
    s = -1;
}

void CallbackList::moved(Component& c) {
    if (slot(c) < 0) return;  // a waiting member is sorted when it joins
    if (iterating_) {
        deferred_.push_back(&c);
        return;
    }
    erase(c);
    add(c);
}

void CallbackList::applyDeferred() {
    std::vector<Component*> moved;
    // Swapped out first because moved() may append to deferred_ during the loop.
    moved.swap(deferred_);
    for (Component* c : moved) this->moved(*c);
}

void CallbackList::clear() {
    for (Component* c : items_)
        if (c) slot(*c) = -1;
    for (Component* c : pending_)
        if (c) slot(*c) = -1;
    items_.clear();
    pending_.clear();
    deferred_.clear();
    holes_ = pendingHoles_ = 0;
}

void CallbackList::settle() {
    std::size_t firstChanged = items_.size();
    if (holes_ > 0) {
        const auto firstHole = std::find(items_.begin(), items_.end(), nullptr);
        firstChanged = static_cast<std::size_t>(firstHole - items_.begin());
        items_.erase(std::remove(firstHole, items_.end(), nullptr), items_.end());
        holes_ = 0;
    }
    if (!pending_.empty()) {
        // Holes must go before the sort, since before() dereferences both pointers.
        if (pendingHoles_ > 0) pending_.erase(std::remove(pending_.begin(), pending_.end(), nullptr), pending_.end());
        pendingHoles_ = 0;
        std::sort(pending_.begin(), pending_.end(), before);
        const std::size_t oldSize = items_.size();
        items_.insert(items_.end(), pending_.begin(), pending_.end());
        pending_.clear();
        // New objects mostly go at the end of the scene: then there is nothing to merge.
        if (oldSize > 0 && oldSize < items_.size() && before(items_[oldSize], items_[oldSize - 1])) {
            const auto mid = items_.begin() + static_cast<std::ptrdiff_t>(oldSize);
            // Entries that sort before the first new one keep their places: with keys 1, 3, 5 and
            // new 2, 6, both merging and renumbering start at index 1.
            const auto from = std::upper_bound(items_.begin(), mid, items_[oldSize], before);
            std::inplace_merge(from, mid, items_.end(), before);
            firstChanged = std::min(firstChanged, static_cast<std::size_t>(from - items_.begin()));
        } else {
            firstChanged = std::min(firstChanged, oldSize);
        }
    }
    for (std::size_t i = firstChanged; i < items_.size(); ++i) slot(*items_[i]) = static_cast<std::int32_t>(i);
}

}  // namespace eng
