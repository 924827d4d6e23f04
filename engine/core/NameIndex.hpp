// Objects by (scope, name): what paths and find() go through. An open-addressing table of
// small slots over lists threaded through the objects themselves, so a look-up reads one
// slot, adding and removing an object touch only its neighbours, and
// nothing is allocated per object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class SceneObject;

// An object's place among the holders of one key.
struct NameLink {
    SceneObject* prev = nullptr;
    SceneObject* next = nullptr;
};

class NameIndex {
public:
    // `link` is the object's NameLink for this index; `scoped` keys by the parent as well.
    NameIndex(NameLink SceneObject::*link, bool scoped) : link_(link), scoped_(scoped) {}
    NameIndex(const NameIndex&) = delete;
    NameIndex& operator=(const NameIndex&) = delete;

    void reserve(std::size_t objects);
    void add(SceneObject& o);
    void remove(SceneObject& o);
    void clear();

    // The first holder of the key; the others follow through next(). Any order. `holders`,
    // when given, gets how many hold it, so a caller that only needs to know the name is
    // unique need not walk the list (which reads the objects themselves, far apart).
    SceneObject* first(const SceneObject* parent, std::string_view name, std::uint32_t* holders = nullptr) const;
    SceneObject* next(const SceneObject& o) const { return (o.*link_).next; }

private:
    // Two dense arrays, so that even in a scene of 100,000 objects a look-up mostly stays in
    // cache and never reaches the objects themselves (far apart in memory): slots of 8 bytes
    // (the key's hash, an entry number) and one entry a key, which keeps a short name too,
    // to tell a hit from a collision, and the number of holders (in what would be padding).
    static constexpr std::size_t kInlineName = 11;
    static constexpr std::uint8_t kLongName = 0xff;  // compared on the object instead
    struct Entry {
        const SceneObject* scope = nullptr;
        SceneObject* head = nullptr;
        std::uint8_t length = 0;
        char name[kInlineName] = {};
        std::uint32_t holders = 0;
        bool holds(const SceneObject* s, std::string_view n) const;
    };
    // (low 32 bits of the hash) << 32 | (entry number + 1); 0 is empty.
    using Slot = std::uint64_t;
    std::uint64_t hashOf(const SceneObject* scope, std::string_view name) const;
    const SceneObject* scopeOf(const SceneObject& o) const;
    // The slot of the key, or kNone.
    std::size_t find(std::uint64_t hash, const SceneObject* scope, std::string_view name) const;
    Entry& entryAt(std::size_t slot) { return entries_[(slots_[slot] & 0xffffffffu) - 1]; }
    const Entry& entryAt(std::size_t slot) const { return entries_[(slots_[slot] & 0xffffffffu) - 1]; }
    void grow(std::size_t capacity);
    void eraseSlot(std::size_t at);

    NameLink SceneObject::*link_;
    bool scoped_;
    std::vector<Slot> slots_;  // a power of two long, at most 3/4 full
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::size_t used_ = 0;
};

}  // namespace eng
