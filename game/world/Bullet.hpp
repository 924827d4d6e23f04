// A projectile: flies along its own forward axis at 0.8 units per second of game time and
// removes itself after 2 s of real time, so a paused game still clears its bullets.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class Bullet : public eng::Script {
public:
    static constexpr const char* TypeName = "Bullet";
    static constexpr float kSpeed = 0.8f;           // world units per second of game time
    static constexpr double kLifeSeconds = 2.0;     // real time

    float startTime = 0.0f;  // realtimeSinceStartup when the script started

    void Start() override;
    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
