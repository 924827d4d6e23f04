#include "engine/core/HandleTable.hpp"

#include <array>
#include <mutex>
#include <stdexcept>

#include "engine/core/Object.hpp"

namespace eng {
namespace {
// Where a table id leads: the table's slots as last published. Only the id's owner writes its
// entry; taking and giving back entries is locked, so runtimes may be made on any thread.
struct Entry {
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    const HandleTable::Slot* slots = nullptr;
};
constexpr std::uint32_t kSlotBits = 8;
static_assert((1u << kSlotBits) == HandleTable::kMaxTables);

struct Directory {
    std::array<Entry, HandleTable::kMaxTables> entries{};
    std::array<std::uint32_t, HandleTable::kMaxTables> generations{};
    std::array<bool, HandleTable::kMaxTables> taken{};
    std::mutex mutex;
};
Directory directory;
}  // namespace

HandleTable::HandleTable() {
    std::lock_guard lock(directory.mutex);
    for (std::uint32_t i = 0; i < kMaxTables; ++i) {
        if (directory.taken[i]) continue;
        directory.taken[i] = true;
        // Generation 0 is skipped, so no live table has id 0 (the id of an empty handle).
        std::uint32_t& gen = directory.generations[i];
        if (++gen >= (1u << (32 - kSlotBits))) gen = 1;
        id_ = (gen << kSlotBits) | i;
        publish();
        return;
    }
    throw std::length_error("more than 256 runtimes alive at once");
}

HandleTable::~HandleTable() {
    std::lock_guard lock(directory.mutex);
    const std::uint32_t i = id_ & (kMaxTables - 1);
    directory.entries[i] = Entry{};
    directory.taken[i] = false;
}

void HandleTable::publish() { directory.entries[id_ & (kMaxTables - 1)] = Entry{id_, static_cast<std::uint32_t>(slots_.size()), slots_.data()}; }

void HandleTable::add(Object& o) {
    std::uint32_t index;
    if (free_.empty()) {
        slots_.push_back(Slot{});
        index = static_cast<std::uint32_t>(slots_.size() - 1);
        publish();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    slots_[index].object = &o;
    o.joined(*this, index, slots_[index].generation);
}

void HandleTable::release(Object& o) {
    Slot& s = slots_[o.handleIndex()];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;
    free_.push_back(o.handleIndex());
}

Object* HandleTable::lookup(std::uint32_t table, std::uint32_t index, std::uint32_t generation) {
    const Entry& e = directory.entries[table & (kMaxTables - 1)];
    if (e.id != table || index >= e.size) return nullptr;
    const Slot& s = e.slots[index];
    return s.generation == generation ? s.object : nullptr;
}

}  // namespace eng
