// Easing curves for tweens: map the share of a leg's time (0 .. 1) to the share of the way.
// Every curve starts at 0 and ends at 1; "spring" overshoots and settles.
#pragma once

namespace eng {

enum class Ease {
    Linear,
    InQuad,   // quadratic ease-in: starts slow, t^2
    OutQuad,  // quadratic ease-out: slows into the target; the default
    Spring,   // overshoots the target and settles back, like a damped spring
};

// What a request gets when it names no curve.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// `t` is clamped to [0, 1].
float applyEase(Ease ease, float t);

}  // namespace eng
