// Touch phase names, as scenario files and logs spell them.
#include "engine/input/Touch.hpp"

#include <array>
#include <utility>

namespace eng {
namespace {
// The names must be string literals: touchPhaseName() hands out data() as a C string, which needs
// the terminating zero and must outlive the call.
constexpr std::array<std::pair<std::string_view, TouchPhase>, 5> kPhases{{
    {"began", TouchPhase::Began},
    {"moved", TouchPhase::Moved},
    {"stationary", TouchPhase::Stationary},
    {"ended", TouchPhase::Ended},
    {"cancelled", TouchPhase::Cancelled},
}};
}  // namespace

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    for (const auto& [n, p] : kPhases)
        if (n == name) return p;
    return std::nullopt;
}

const char* touchPhaseName(TouchPhase phase) {
    for (const auto& [n, p] : kPhases)
        if (p == phase) return n.data();
    // Reached just by a value cast from outside the enumerators.
    return "?";
}

}  // namespace eng
