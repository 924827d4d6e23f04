// Which physical stick axis drives which arm joint. The design's mapping is the ISO pattern
// operators train on: the primary (left) stick's "x" swings the cab and its "y" works the
// dipper, the secondary (right) stick's "x1" the bucket and its "y1" the boom. The other
// patterns put the same joints on other axes, with each joint's signs kept; a joint is always
// gated by the other axis of the stick that drives it, as in the default. The front loader
// keeps the design's mapping in every pattern.
#pragma once

#include <string_view>

#include "game/vehicle/ArmChannel.hpp"

namespace game {

enum class ControlPattern { ISO = 0, SAE = 1, ISOSwapped = 2 };

inline constexpr int kControlPatterns = 3;

// The stored value as a pattern; anything unknown is the default.
ControlPattern controlPatternOf(int stored);
// What the settings page and the help panel call it.
std::string_view nameOf(ControlPattern p);

// The channel a joint reads under `p`, the joint named by its channel in the design's mapping
// ("x" swing, "y" dipper, "x1" bucket, "y1" boom).
ArmChannel physicalChannel(ControlPattern p, ArmChannel designChannel);
// The other axis of the same stick: "x" and "y", "x1" and "y1".
ArmChannel otherAxisOnStick(ArmChannel physical);

}  // namespace game
