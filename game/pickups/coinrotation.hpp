// Spins a pickup about its own up axis by a fixed 7 degrees per rendered frame (not per
// second), so it keeps turning while the game is paused.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class coinrotation : public eng::Script {
public:
    static constexpr const char* TypeName = "coinrotation";
    static constexpr float kDegreesPerFrame = 7.0f;

    void Update() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
