// The in-memory side of the progress store: slots, interned keys, typed reads and the
// record of what changed since the last flush.
#include "engine/store/PrefsStore.hpp"

#include <cstdlib>
#include <new>
#include <stdexcept>

namespace eng {

// calloc: the system hands out zeroed pages lazily, so the reservations cost only what is used.
PrefsStore::PrefsStore() : pages_(static_cast<std::uint64_t**>(std::calloc(kPages, sizeof(std::uint64_t*)))) {
    if (!pages_) throw std::bad_alloc();
}
PrefsStore::~PrefsStore() = default;
void PrefsStore::FreePages::operator()(std::uint64_t** pages) const {
    // Slots are numbered without gaps, so pages are made in order and the first null entry ends
    // the used part of the directory.
    for (std::uint32_t i = 0; i < kPages && pages[i]; ++i) std::free(pages[i]);
    std::free(pages);
}

// --- slots (mutex_ held) ------------------------------------------------------------------

std::uint32_t PrefsStore::slotFor(std::string_view key) {
    if (const std::uint32_t* found = findSlot(key)) return *found;
    const auto index = static_cast<std::uint32_t>(slots_.size());
    // UINT32_MAX marks an invalid PrefKey, so it must not become a real slot.
    if (index == UINT32_MAX) throw std::length_error("PrefsStore: no index left for another key");
    // The high 16 bits of the index choose the page and the low 16 the cell: index 65535 is the
    // last cell of page 0, index 65536 the first of page 1.
    std::atomic_ref<std::uint64_t*> page(pages_[index >> kPageBits]);
    // Relaxed is enough because only holders of the mutex create pages.
    if (!page.load(std::memory_order_relaxed)) {
        auto* cells = static_cast<std::uint64_t*>(std::calloc(kPageCells, sizeof(std::uint64_t)));
        if (!cells) throw std::bad_alloc();
        // Release pairs with the acquire in load(), so a reader without the lock that sees the
        // page pointer also sees its zeroed cells.
        page.store(cells, std::memory_order_release);
    }
    // The slot starts clean and its cell is zero, which is Tag::Absent, so a key that is merely
    // interned reads as absent and is not saved.
    slots_.push_back(Slot{std::string(key), {}, false});
    index_.emplace(std::string(key), index);
    return index;
}

const std::uint32_t* PrefsStore::findSlot(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &it->second;
}

// Unlike load(), this does not check for a missing page, so the slot must already have come from
// slotFor.
std::atomic_ref<std::uint64_t> PrefsStore::cell(std::uint32_t slot) const {
    return std::atomic_ref<std::uint64_t>(pages_[slot >> kPageBits][slot & (kPageCells - 1)]);
}

PrefsStore::Value PrefsStore::valueAt(std::uint32_t slot) const {
    // Cells are written under the mutex the caller holds, so this read needs no ordering of its
    // own.
    const std::uint64_t c = cell(slot).load(std::memory_order_relaxed);
    switch (tagOf(c)) {
        case Tag::Int: return std::bit_cast<int>(payloadOf(c));
        case Tag::Float: return std::bit_cast<float>(payloadOf(c));
        case Tag::String: return slots_[slot].text;
        case Tag::Absent: break;
    }
    return {};
}

// Values compare by their bits, so writing -0.0 over 0.0 or NaN over NaN behaves predictably.
void PrefsStore::store(std::uint32_t slot, Tag tag, std::uint32_t payload, std::string text,
                       bool markDirty) {
    std::atomic_ref<std::uint64_t> c = cell(slot);
    Slot& s = slots_[slot];
    // The tag is part of the comparison: int 5 packs to 0x0000000100000005, while the float with
    // the same low bits has tag 2 and counts as a change.
    const std::uint64_t bits = pack(tag, payload);
    // Writing an equal value leaves the slot clean and so causes no flush. Strings all have
    // payload 0, so only the text comparison tells two of them apart.
    if (c.load(std::memory_order_relaxed) == bits && s.text == text) return;
    // Numbers arrive with an empty text, so this also drops the old string when a key changes
    // type.
    s.text = std::move(text);
    c.store(bits, std::memory_order_release);
    if (markDirty) {
        s.dirty = true;
        dirty_.store(true, std::memory_order_release);
    }
}

// A monostate value matches no branch and leaves the slot as it was; it does not erase the key.
void PrefsStore::storeValue(std::uint32_t slot, Value value, bool markDirty) {
    if (auto* i = std::get_if<int>(&value)) {
        store(slot, Tag::Int, std::bit_cast<std::uint32_t>(*i), {}, markDirty);
    } else if (auto* f = std::get_if<float>(&value)) {
        store(slot, Tag::Float, std::bit_cast<std::uint32_t>(*f), {}, markDirty);
    } else if (auto* s = std::get_if<std::string>(&value)) {
        store(slot, Tag::String, 0, std::move(*s), markDirty);
    }
}

// --- public operations --------------------------------------------------------------------

PrefKey PrefsStore::intern(std::string_view key) {
    std::lock_guard lock(mutex_);
    return PrefKey{slotFor(key)};
}

int PrefsStore::getInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const std::uint32_t* slot = findSlot(key);
    // The PrefKey overload takes no lock, which matters because the mutex is already held and is
    // not recursive.
    return slot ? getInt(PrefKey{*slot}, defaultValue) : defaultValue;
}

float PrefsStore::getFloat(std::string_view key, float defaultValue) const {
    std::lock_guard lock(mutex_);
    const std::uint32_t* slot = findSlot(key);
    return slot ? getFloat(PrefKey{*slot}, defaultValue) : defaultValue;
}

std::string PrefsStore::getString(std::string_view key, std::string defaultValue) const {
    std::lock_guard lock(mutex_);
    const std::uint32_t* slot = findSlot(key);
    // The text is guarded by the mutex, so strings are read under it and have no lock-free
    // overload.
    if (!slot || tagOf(cell(*slot).load(std::memory_order_relaxed)) != Tag::String) return defaultValue;
    return slots_[*slot].text;
}

void PrefsStore::setInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    store(slotFor(key), Tag::Int, std::bit_cast<std::uint32_t>(value), {}, true);
}

void PrefsStore::setFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    store(slotFor(key), Tag::Float, std::bit_cast<std::uint32_t>(value), {}, true);
}

void PrefsStore::setString(std::string_view key, std::string value) {
    std::lock_guard lock(mutex_);
    store(slotFor(key), Tag::String, 0, std::move(value), true);
}

void PrefsStore::setInt(PrefKey key, int value) {
    std::lock_guard lock(mutex_);
    // Drops writes through a default key or an index this store has not given out. An in-range key
    // from another store would pass and write to whichever key has that index here.
    if (key.index < slots_.size()) store(key.index, Tag::Int, std::bit_cast<std::uint32_t>(value), {}, true);
}

void PrefsStore::setFloat(PrefKey key, float value) {
    std::lock_guard lock(mutex_);
    if (key.index < slots_.size()) store(key.index, Tag::Float, std::bit_cast<std::uint32_t>(value), {}, true);
}

PrefsStore::Value PrefsStore::get(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const std::uint32_t* slot = findSlot(key);
    return slot ? valueAt(*slot) : Value{};
}

std::vector<std::pair<std::string, PrefsStore::Value>> PrefsStore::values() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, Value>> out;
    // Slots are appended and never removed, so index order is the order of first use.
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Value v = valueAt(i);
        if (!std::holds_alternative<std::monostate>(v)) out.emplace_back(slots_[i].key, std::move(v));
    }
    return out;
}

void PrefsStore::flush() { takeChanges(); }

// --- for persistent stores ----------------------------------------------------------------

std::vector<PrefsStore::Change> PrefsStore::takeChanges() {
    // The lock covers copying only. The changes own their keys and values, so a subclass can write
    // them out while other threads go on using the store.
    std::lock_guard lock(mutex_);
    std::vector<Change> changes;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.dirty) changes.push_back(Change{i, s.key, valueAt(i)});
        s.dirty = false;
    }
    // Cleared under the same lock as the slots' flags, so a write that comes after this call sets
    // it again and is not lost.
    dirty_.store(false, std::memory_order_release);
    return changes;
}

void PrefsStore::markUnsaved(const std::vector<Change>& changes) {
    std::lock_guard lock(mutex_);
    // Only the flag returns, not the old value: if the key was written meanwhile, the next
    // takeChanges picks up the newer value.
    for (const Change& c : changes) slots_[c.slot].dirty = true;
    if (!changes.empty()) dirty_.store(true, std::memory_order_release);
}

void PrefsStore::markAllUnsaved() {
    std::lock_guard lock(mutex_);
    bool any = false;
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        // Keys interned but never given a value have nothing to save.
        if (tagOf(cell(i).load(std::memory_order_relaxed)) == Tag::Absent) continue;
        slots_[i].dirty = true;
        any = true;
    }
    if (any) dirty_.store(true, std::memory_order_release);
}

void PrefsStore::loadValue(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    // Replaces the value in memory, but a slot that was already dirty stays dirty.
    storeValue(slotFor(key), std::move(value), false);
}

}  // namespace eng
