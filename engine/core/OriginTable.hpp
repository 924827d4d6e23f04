// The names handles were wired under ("GameController.Map", "LevelManager1.Cones[2]"), kept
// once each so a handle carries only a pointer to its name. The type registry holds one for
// the runtimes it serves (it outlives them and the handles their statics keep); a name stays
// where it is for the table's lifetime. Interning is locked: runtimes on two threads may
// share a registry.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class OriginTable {
public:
    // The kept copy of `name`; the same pointer for the same text. Looking up a known name
    // allocates nothing.
    const std::string* intern(std::string_view name);
    std::size_t size() const;

private:
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct ViewEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };
    mutable std::mutex mutex_;
    std::deque<std::string> names_;  // a deque never moves what it holds
    std::unordered_map<std::string_view, const std::string*, ViewHash, ViewEqual> index_;  // views of names_
};

}  // namespace eng
