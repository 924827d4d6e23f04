#include "engine/core/Object.hpp"

#include <cstddef>
#include <vector>

namespace eng {
namespace {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// Slot 0 is never used, so a zeroed handle is always empty.
struct Table {
    std::vector<Slot> slots{Slot{nullptr, 0}};
    std::vector<std::uint32_t> free;
};
Table& table() {
    static Table t;
    return t;
}
}  // namespace

Object::Object() {
    Table& t = table();
    if (t.free.empty()) {
        t.slots.push_back(Slot{});
        index_ = static_cast<std::uint32_t>(t.slots.size() - 1);
    } else {
        index_ = t.free.back();
        t.free.pop_back();
    }
    t.slots[index_].object = this;
    generation_ = t.slots[index_].generation;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[index_];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(index_);
}

Object* handles::lookup(std::uint32_t index, std::uint32_t generation) {
    Table& t = table();
    if (index == 0 || index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation ? s.object : nullptr;
}


}  // namespace eng
