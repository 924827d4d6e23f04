// Which Euler component a turning hydraulic part turns (an editor setting).
#pragma once

namespace game {

enum class RotAxis { XAxis = 0, YAxis = 1, ZAxis = 2 };

}  // namespace game
