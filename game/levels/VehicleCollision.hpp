// The collision counter on the driven vehicle: three collisions lose the level.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class VehicleCollision : public eng::Script {
public:
    static constexpr const char* TypeName = "VehicleCollision";

    // Collisions that lose the level.
    static constexpr int Allowed = 3;

    int colval = 0;  // collisions so far
    int left = 0;    // collisions left

    void Start() override;
    void OnCollisionEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);

private:
    void showLeft();
};

}  // namespace game
