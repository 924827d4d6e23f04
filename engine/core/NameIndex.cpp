/*
 * Maps a key, the name plus the parent in a scoped index, to the list of objects holding it. The
 * hash picks a slot, the slot numbers an entry, and the entry points at the head of a list linked
 * through the objects. Adding and removing work out the key from the object's current name and
 * parent, so an object must be removed before either changes and added again after. They touch the
 * slot table only when a key gains its first holder or loses its last.
 */
#include "engine/core/NameIndex.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/core/ProbeTable.hpp"
#include "engine/core/SceneObject.hpp"

namespace eng {

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
constexpr std::size_t kMinSlots = 16;
// Linear probing stays short at this load, and 8-byte slots put a run in one cache line.
bool overfull(std::size_t used, std::size_t slots) { return used * 4 > slots * 3; }
std::uint32_t hashBits(std::uint64_t s) { return static_cast<std::uint32_t>(s >> 32); }
}  // namespace

std::uint64_t NameIndex::hashOf(const SceneObject* scope, std::string_view name) const {
    std::uint64_t h = std::hash<std::string_view>{}(name);
    // The multiplication spreads the pointer's bits before the xor; a null scope contributes
    // nothing, leaving just the name's hash.
    h ^= reinterpret_cast<std::uintptr_t>(scope) * 0x9e3779b97f4a7c15ull;
    return probe::mix(h);
}

const SceneObject* NameIndex::scopeOf(const SceneObject& o) const { return scoped_ ? o.transform().parent() : nullptr; }

bool NameIndex::Entry::holds(const SceneObject* s, std::string_view n) const {
    if (scope != s) return false;
    if (length != kLongName) return n.size() == length && std::memcmp(n.data(), name, length) == 0;
    return head->name() == n;
}

std::size_t NameIndex::find(std::uint64_t hash, const SceneObject* scope, std::string_view name) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    const auto bits = static_cast<std::uint32_t>(hash);
    // The loop ends because the load limit always leaves an empty slot. Comparing hash bits first
    // spares most collisions a read of the entry.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot s = slots_[i];
        if (!s) return kNone;
        if (hashBits(s) == bits && entryAt(i).holds(scope, name)) return i;
    }
}

void NameIndex::reserve(std::size_t objects) {
    // Sized as if every object had its own name: 100 objects get 256 slots, because 100 * 4
    // exceeds 128 * 3.
    std::size_t capacity = kMinSlots;
    while (overfull(objects, capacity)) capacity *= 2;
    if (capacity > slots_.size()) grow(capacity);
    entries_.reserve(objects);
}

void NameIndex::grow(std::size_t capacity) {
    std::vector<Slot> old(capacity);
    old.swap(slots_);
    const std::size_t mask = capacity - 1;
    // Each slot carries its hash bits, so it is placed anew without reading entries or objects.
    // Keys are distinct, so the first empty slot will do.
    for (const Slot s : old) {
        if (!s) continue;
        std::size_t i = hashBits(s) & mask;
        while (slots_[i]) i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void NameIndex::add(SceneObject& o) {
    const SceneObject* scope = scopeOf(o);
    const std::uint64_t hash = hashOf(scope, o.name());
    NameLink& link = o.*link_;
    if (const std::size_t at = find(hash, scope, o.name()); at != kNone) {
        Entry& e = entryAt(at);
        link = {nullptr, e.head};
        (e.head->*link_).prev = &o;
        e.head = &o;
        ++e.holders;
        return;
    }
    // Must come before the probe below, since growing changes the mask. With 16 slots the 13th key
    // doubles the table (52 > 48); an empty table starts at 16.
    if (overfull(used_ + 1, slots_.size())) grow(std::max(kMinSlots, slots_.size() * 2));
    std::uint32_t number;
    if (!freeEntries_.empty()) {
        number = freeEntries_.back();
        freeEntries_.pop_back();
    } else {
        number = static_cast<std::uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[number];
    e = {};
    e.scope = scope;
    e.head = &o;
    e.holders = 1;
    if (const std::string& name = o.name(); name.size() <= kInlineName) {
        e.length = static_cast<std::uint8_t>(name.size());
        std::memcpy(e.name, name.data(), name.size());
    } else {
        e.length = kLongName;
    }
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i]) i = (i + 1) & mask;
    // The + 1 keeps the slot nonzero even for hash bits 0 and entry 0, since 0 means empty.
    slots_[i] = (hash << 32) | (number + 1);
    link = {};
    ++used_;
}

void NameIndex::remove(SceneObject& o) {
    NameLink& link = o.*link_;
    const SceneObject* scope = scopeOf(o);
    const std::size_t at = find(hashOf(scope, o.name()), scope, o.name());
    if (at == kNone) return;  // not indexed
    if (link.prev) {
        (link.prev->*link_).next = link.next;
        if (link.next) (link.next->*link_).prev = link.prev;
        link = {};
        --entryAt(at).holders;
        return;
    }
    if (entryAt(at).head != &o) return;  // not indexed
    if (link.next) {
        --entryAt(at).holders;
        (link.next->*link_).prev = nullptr;
        entryAt(at).head = link.next;
    } else {
        eraseSlot(at);
    }
    link = {};
}

void NameIndex::eraseSlot(std::size_t at) {
    // The entry number is read first, because the erase below clears this slot or moves another
    // into it.
    freeEntries_.push_back(static_cast<std::uint32_t>((slots_[at] & 0xffffffffu) - 1));
    probe::erase(slots_, at, hashBits, [](Slot s) { return s == 0; });
    --used_;
}

void NameIndex::clear() {
    slots_.clear();
    entries_.clear();
    freeEntries_.clear();
    used_ = 0;
}

SceneObject* NameIndex::first(const SceneObject* parent, std::string_view name, std::uint32_t* holders) const {
    const SceneObject* scope = scoped_ ? parent : nullptr;
    const std::size_t at = find(hashOf(scope, name), scope, name);
    if (holders) *holders = at == kNone ? 0 : entryAt(at).holders;
    return at == kNone ? nullptr : entryAt(at).head;
}

}  // namespace eng
