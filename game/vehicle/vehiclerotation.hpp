// Turns its object about its own vertical axis like a turntable: a fixed step per frame, not
// per second, so it keeps turning while game time is frozen and follows the frame rate.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class vehiclerotation : public eng::Script {
public:
    static constexpr const char* TypeName = "vehiclerotation";
    static constexpr float kDegreesPerFrame = 0.45f;

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
