// Removes its object once `destroyTime` seconds of game time have passed since it started
// (paused game time does not count).
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class destroyAfter : public eng::Script {
public:
    static constexpr const char* TypeName = "destroyAfter";

    float destroyTime = 5.0f;  // lifetime, seconds of game time
    float timer = 0.0f;        // game time elapsed since start

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
