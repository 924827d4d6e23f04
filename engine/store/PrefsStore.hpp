// The persistent key-value store of integers, floats and strings.
// Reads and writes are served from memory. Keys read every frame are interned (PrefKey) so a
// read is an array index. The runtime calls flush() at the end of each frame.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

// An interned key: an index into the store's value table.
struct PrefKey {
    std::uint32_t index = UINT32_MAX;
    bool valid() const { return index != UINT32_MAX; }
};

class PrefsStore {
public:
    using Value = std::variant<std::monostate, int, float, std::string>;

    PrefsStore() = default;
    virtual ~PrefsStore() = default;

    PrefKey intern(std::string_view key);

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string getString(std::string_view key, std::string defaultValue = {}) const;
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string value);

    int getInt(PrefKey key, int defaultValue = 0) const;
    float getFloat(PrefKey key, float defaultValue = 0.0f) const;
    void setInt(PrefKey key, int value);
    void setFloat(PrefKey key, float value);

    // The raw value (monostate while absent), for tools and the scenario runner.
    Value get(std::string_view key) const;

    bool dirty() const;
    // Runtime, at the end of a frame in which anything changed, at a scene change and at quit.
    virtual void flush() {}

protected:
    struct Entry {
        std::string key;
        Value value;
        bool dirty = false;
    };
    std::uint32_t slot(std::string_view key);  // caller holds the lock
    const Entry* find(std::string_view key) const;
    void set(std::uint32_t slot, Value v);

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::uint32_t> index_;
    bool dirty_ = false;
};

}  // namespace eng
