// The one receiver of the wheel drives' speed reports.
#include "game/vehicle/SpeedReport.hpp"

namespace game {

namespace {
SpeedReceiver receiver_ = nullptr;
}

void setSpeedReceiver(SpeedReceiver receiver) { receiver_ = receiver; }

void reportSpeed(float speed, float min, float max) {
    if (receiver_) receiver_(speed, min, max);
}

}  // namespace game
