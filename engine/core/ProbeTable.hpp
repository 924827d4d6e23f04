// Pieces of the open-addressing tables (linear probing over a power-of-two array) that the
// engine's indexes share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng::probe {

// Mixes a key's bits so that the low ones, which pick the slot, depend on all of them.
inline std::uint64_t mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ull;
    h ^= h >> 29;
    return h;
}

// Empties slot `at` without leaving a tombstone: later members of its run move back into the
// hole when their home slot allows. `homeOf(slot)` gives a slot's hash, `isEmpty(slot)` says
// whether it is free; an empty slot is `Slot{}`.
template <class Slot, class HomeOf, class IsEmpty>
void erase(std::vector<Slot>& slots, std::size_t at, HomeOf homeOf, IsEmpty isEmpty) {
    const std::size_t mask = slots.size() - 1;
    std::size_t hole = at;
    for (std::size_t i = (at + 1) & mask; !isEmpty(slots[i]); i = (i + 1) & mask) {
        const std::size_t home = homeOf(slots[i]) & mask;
        // Movable when its home is not in (hole, i], cyclically.
        const bool movable = hole <= i ? (home <= hole || home > i) : (home <= hole && home > i);
        if (movable) {
            slots[hole] = slots[i];
            hole = i;
        }
    }
    slots[hole] = Slot{};
}

}  // namespace eng::probe
