// The handles a physics world gives out for its bodies and colliders: a slot and the slot's
// generation, so a handle kept past its record's removal finds nothing rather than the next
// record in that slot. The components hold these; the back end keeps nothing that points back
// at a component.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

template <class Tag>
struct PhysicsId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0: no record
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const PhysicsId&, const PhysicsId&) = default;
};
using BodyId = PhysicsId<struct BodyTag>;
using ColliderId = PhysicsId<struct ColliderTag>;

// Records by handle. add() gives out a free slot with its generation bumped; put() files a
// record under a handle given out elsewhere (the components' side files its own records
// under the back end's handles).
template <class Id, class T>
class IdTable {
public:
    Id add(T* item) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back({});
        }
        Slot& s = slots_[index];
        s.item = item;
        ++s.generation;
        return Id{index, s.generation};
    }
    void put(Id id, T* item) {
        if (id.index >= slots_.size()) slots_.resize(id.index + 1);
        slots_[id.index] = Slot{item, id.generation};
    }
    T* get(Id id) const {
        if (!id || id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.item : nullptr;
    }
    // The slot is free for add() again, under a new generation.
    void remove(Id id) {
        if (!get(id)) return;
        slots_[id.index].item = nullptr;
        free_.push_back(id.index);
    }
    template <class F>
    void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.item) f(s.item);
    }
    // Forgets the record but keeps the slot's generation (put() tables).
    void clear(Id id) {
        if (get(id)) slots_[id.index].item = nullptr;
    }

private:
    struct Slot {
        T* item = nullptr;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace eng
