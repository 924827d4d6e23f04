#include "engine/core/Ref.hpp"

#include <deque>
#include <unordered_map>

#include "engine/core/MissingReference.hpp"

namespace eng {
namespace {
// Origins are few (one per wired field), so they are interned and handles stay small.
struct Origins {
    std::deque<std::string> names{""};
    std::unordered_map<std::string, std::uint32_t> ids{{"", 0}};
};
Origins& origins() {
    static Origins o;
    return o;
}
}  // namespace

std::string_view RefBase::origin() const { return origins().names[origin_]; }

void RefBase::setOrigin(std::string_view origin) {
    Origins& o = origins();
    auto [it, inserted] = o.ids.try_emplace(std::string(origin), static_cast<std::uint32_t>(o.names.size()));
    if (inserted) o.names.emplace_back(origin);
    origin_ = it->second;
}

void RefBase::throwMissing() const { throw MissingReference(std::string(origin())); }

}  // namespace eng
