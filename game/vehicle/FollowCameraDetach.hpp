// Sits beside the follow camera (platform::SmoothFollow) of a camera placed under the vehicle
// it follows: 0.1 s of game time after it starts, it takes the camera out from under its
// parent, keeping its world pose, so the camera trails the vehicle instead of riding it.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class FollowCameraDetach : public eng::Script {
public:
    static constexpr const char* TypeName = "FollowCameraDetach";

    void Start() override;
    void DeAttachCar();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
