// Where the wheel drive reports its vehicle's speed (world units per second) with the range
// of the speed gauge. The gauge installs its receiver; until one is installed the reports go
// nowhere. A plain function, like the gauge's own static operation, so no scene wiring.
#pragma once

namespace game {

using SpeedReceiver = void (*)(float speed, float min, float max);

void setSpeedReceiver(SpeedReceiver receiver);
void reportSpeed(float speed, float min, float max);

}  // namespace game
