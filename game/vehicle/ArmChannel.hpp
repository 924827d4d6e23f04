// The four joystick axis channels: "x" and "y" of the primary stick, "x1" and "y1" of the
// secondary one.
#pragma once

namespace game {

enum class ArmChannel { x, y, x1, y1 };

}  // namespace game
