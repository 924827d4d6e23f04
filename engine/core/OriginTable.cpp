/*
 * Keeps one copy of each distinct name under a lock.
 */
#include "engine/core/OriginTable.hpp"

namespace eng {

const std::string* OriginTable::intern(std::string_view name) {
    std::lock_guard lock(mutex_);
    if (const auto it = index_.find(name); it != index_.end()) return it->second;
    const std::string& kept = names_.emplace_back(name);
    // The key must view the kept copy, as the caller's text may not last.
    index_.emplace(kept, &kept);
    return &kept;
}

std::size_t OriginTable::size() const {
    std::lock_guard lock(mutex_);
    return names_.size();
}

}  // namespace eng
