// One finger on the screen as scripts see it in a frame: id, pixel position (y up from the
// bottom edge) and phase. The phase names are those of scenario files ("began", ...).
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, y up from the bottom edge
    TouchPhase phase = TouchPhase::Began;
    bool operator==(const Touch&) const = default;
};

// "began", "moved", "stationary", "ended", "cancelled"; nullopt for anything else.
std::optional<TouchPhase> touchPhaseFromName(std::string_view name);
const char* touchPhaseName(TouchPhase phase);

}  // namespace eng
