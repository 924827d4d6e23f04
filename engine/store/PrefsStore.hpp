// The key-value store of integers, floats and strings that carries progress between scenes
// and runs. Reads and writes are served from memory; a subclass (SqlitePrefsStore) makes the
// values persistent in flush(), which the runtime calls at the end of each frame that changed
// anything, at a scene change and at quit.
//
// Threads: every operation may be called from any thread. Writes take the store's lock;
// reads through an interned key (PrefKey) take no lock at all, because the vehicle parts
// read the joystick channels dozens of times per frame.
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// An interned key: an index into the store's value table, valid for the store that made it.
// A default-constructed key reads as absent and ignores writes.
struct PrefKey {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
};

class PrefsStore {
public:
    using Value = std::variant<std::monostate, int, float, std::string>;

    PrefsStore();
    virtual ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // The same key always gives the same PrefKey. Interning stores nothing.
    PrefKey intern(std::string_view key);

    // A read returns the default while the key holds no value or a value of another type.
    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    int getInt(PrefKey key, int defaultValue = 0) const {
        const std::uint64_t cell = load(key);
        return tagOf(cell) == Tag::Int ? std::bit_cast<int>(payloadOf(cell)) : defaultValue;
    }
    float getFloat(PrefKey key, float defaultValue = 0.0f) const {
        const std::uint64_t cell = load(key);
        return tagOf(cell) == Tag::Float ? std::bit_cast<float>(payloadOf(cell)) : defaultValue;
    }
    void setInt(PrefKey key, int value);
    void setFloat(PrefKey key, float value);

    // The raw value (monostate while absent), for tools and the scenario runner.
    Value get(std::string_view key) const;
    // Every present value by key, in the order the keys were first used (a session recording
    // starts from these).
    std::vector<std::pair<std::string, Value>> values() const;

    // True while some value changed since the last flush (or a flush could not save it).
    bool dirty() const { return dirty_.load(std::memory_order_acquire); }
    // The in-memory store has nowhere to write: it only forgets what changed.
    virtual void flush();

protected:
    // One value to save: which slot, its key, and the value at the time it was taken.
    struct Change {
        std::uint32_t slot;
        std::string key;
        Value value;
    };
    // The values changed since the last call, marked clean. A flush that fails hands them
    // back with markUnsaved().
    std::vector<Change> takeChanges();
    void markUnsaved(const std::vector<Change>& changes);
    // Marks every stored value changed, for a flush into a file that lost them.
    void markAllUnsaved();
    // Sets a value read from a file, without marking it changed.
    void loadValue(std::string_view key, Value value);

private:
    // A cell packs a value's type into the high 32 bits and its bits into the low 32, so one
    // atomic load reads a whole integer or float. Strings live in the slot, under the lock.
    enum class Tag : std::uint32_t { Absent = 0, Int = 1, Float = 2, String = 3 };
    // The cells live in pages that never move once made, found through a directory of page
    // pointers reserved whole at construction, so a reader needs no lock to find a cell and
    // the number of keys has no bound but memory. The system hands out the directory's and
    // the pages' zeroed memory lazily: only what the keys reach is touched.
    static constexpr std::uint32_t kPageBits = 16;
    static constexpr std::uint32_t kPageCells = 1u << kPageBits;
    static constexpr std::uint32_t kPages = 1u << (32 - kPageBits);
    struct FreePages {
        void operator()(std::uint64_t** pages) const;
    };
    struct Slot {
        std::string key;
        std::string text;
        bool dirty = false;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    static Tag tagOf(std::uint64_t cell) { return static_cast<Tag>(cell >> 32); }
    static std::uint32_t payloadOf(std::uint64_t cell) { return static_cast<std::uint32_t>(cell); }
    static std::uint64_t pack(Tag tag, std::uint32_t payload) {
        return (std::uint64_t(tag) << 32) | payload;
    }

    // Any index finds its page entry; a page not made yet reads as absent, and the last index
    // is never given to a key, so a key from nowhere (UINT32_MAX) reads as absent too.
    std::uint64_t load(PrefKey key) const {
        std::uint64_t* page = std::atomic_ref<std::uint64_t*>(pages_[key.index >> kPageBits]).load(std::memory_order_acquire);
        if (!page) return 0;
        return std::atomic_ref<std::uint64_t>(page[key.index & (kPageCells - 1)]).load(std::memory_order_acquire);
    }

    // The callers of these hold mutex_.
    std::uint32_t slotFor(std::string_view key);
    const std::uint32_t* findSlot(std::string_view key) const;
    std::atomic_ref<std::uint64_t> cell(std::uint32_t slot) const;
    Value valueAt(std::uint32_t slot) const;
    void store(std::uint32_t slot, Tag tag, std::uint32_t payload, std::string text, bool markDirty);
    void storeValue(std::uint32_t slot, Value value, bool markDirty);

    mutable std::mutex mutex_;
    std::unique_ptr<std::uint64_t*[], FreePages> pages_;
    std::vector<Slot> slots_;
    std::unordered_map<std::string, std::uint32_t, KeyHash, std::equal_to<>> index_;
    std::atomic<bool> dirty_{false};
};

}  // namespace eng
