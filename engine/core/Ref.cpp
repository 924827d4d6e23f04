#include "engine/core/Ref.hpp"

#include <deque>
#include <unordered_map>

#include "engine/core/MissingReference.hpp"

namespace eng {
namespace {
// Origins are few (one per wired field), so they are interned and handles stay small.
// Looked up by view: wiring a handle from a known name allocates nothing.
struct ViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Origins {
    std::deque<std::string> names{""};
    std::unordered_map<std::string, std::uint32_t, ViewHash, std::equal_to<>> ids{{"", 0}};
};
Origins& origins() {
    static Origins o;
    return o;
}
}  // namespace

std::string_view RefBase::origin() const { return originName(origin_); }

std::string_view RefBase::originName(std::uint32_t id) { return origins().names[id]; }

std::uint32_t RefBase::internOrigin(std::string_view origin) {
    Origins& o = origins();
    if (const auto it = o.ids.find(origin); it != o.ids.end()) return it->second;
    const auto id = static_cast<std::uint32_t>(o.names.size());
    o.names.emplace_back(origin);
    o.ids.emplace(std::string(origin), id);
    return id;
}

void RefBase::throwMissing() const { throw MissingReference(std::string(origin())); }

}  // namespace eng
