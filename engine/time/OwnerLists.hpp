// Each owner's entries (its scheduled calls, its sequences) as a list threaded through the
// entries, in the order they were added, found through a small open-addressing table keyed by
// the owner's address: asking for an owner's entries costs what it has, and adding or
// removing one allocates nothing but the table's growth.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/ProbeTable.hpp"

namespace eng {

// E has `E* prevOfOwner` and `E* nextOfOwner`, managed here.
template <class E>
class OwnerLists {
public:
    E* first(const void* owner) const {
        const std::size_t at = find(owner);
        return at == kNone ? nullptr : slots_[at].head;
    }

    void add(const void* owner, E& e) {
        std::size_t at = find(owner);
        if (at == kNone) {
            if ((used_ + 1) * 2 > slots_.size()) grow();
            at = homeOf(owner) & (slots_.size() - 1);
            while (slots_[at].owner) at = (at + 1) & (slots_.size() - 1);
            slots_[at] = {owner, nullptr, nullptr};
            ++used_;
        }
        Slot& s = slots_[at];
        e.prevOfOwner = s.tail;
        e.nextOfOwner = nullptr;
        (s.tail ? s.tail->nextOfOwner : s.head) = &e;
        s.tail = &e;
    }

    // `e` must be in `owner`'s list.
    void remove(const void* owner, E& e) {
        const std::size_t at = find(owner);
        if (at == kNone) return;
        Slot& s = slots_[at];
        (e.prevOfOwner ? e.prevOfOwner->nextOfOwner : s.head) = e.nextOfOwner;
        (e.nextOfOwner ? e.nextOfOwner->prevOfOwner : s.tail) = e.prevOfOwner;
        e.prevOfOwner = e.nextOfOwner = nullptr;
        if (!s.head) {
            probe::erase(slots_, at, [](const Slot& x) { return homeOf(x.owner); }, [](const Slot& x) { return !x.owner; });
            --used_;
        }
    }

    void clear() {
        slots_.clear();
        used_ = 0;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    struct Slot {
        const void* owner = nullptr;  // nullptr: empty
        E* head = nullptr;
        E* tail = nullptr;
    };
    static std::uint64_t homeOf(const void* owner) { return probe::mix(reinterpret_cast<std::uintptr_t>(owner)); }
    std::size_t find(const void* owner) const {
        if (slots_.empty()) return kNone;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = homeOf(owner) & mask;; i = (i + 1) & mask) {
            if (!slots_[i].owner) return kNone;
            if (slots_[i].owner == owner) return i;
        }
    }
    void grow() {
        std::vector<Slot> old(std::max<std::size_t>(16, slots_.size() * 2));
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (!s.owner) continue;
            std::size_t i = homeOf(s.owner) & mask;
            while (slots_[i].owner) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t used_ = 0;
};

}  // namespace eng
