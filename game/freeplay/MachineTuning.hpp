// A yard machine's upgrades made felt: when it starts it scales its wheel drive's motor torque,
// brake torques and steering by the vehicle's stored stats (UpgradeTuning), and every physics
// step, after the drive has set its torques, it governs the top speed: the motor is cut while
// the machine already goes that fast in the direction the motor pushes. Only yard machines
// carry it; the drive's own logic is untouched.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "game/vehicle/CarController.hpp"

namespace game {

class MachineTuning : public eng::Script {
public:
    static constexpr const char* TypeName = "MachineTuning";

    int Vehicle = 0;                  // its index in the garage, 0 ... 5
    eng::Ref<CarController> Drive;    // on the same object, after which this one runs
    float topSpeed = 0.0f;            // state: metres per second, from the speed stat

    void Start() override;
    void FixedUpdate() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
