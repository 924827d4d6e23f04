// How a vehicle's four upgrade stats, as the showroom reads them, tune its drive in the yard:
// the speed stat, read as km/h, is its top speed; the engine, brake and handling stats scale
// the motor torque, the brake torques and the steering angle its prefab gives, by the stat
// over the showroom's default, so a fresh store drives as the prefab does. The levels never
// read this: they keep the prefabs' fixed parameters.
#pragma once

#include "engine/store/PrefsStore.hpp"

namespace game {

struct UpgradeTuning {
    // A stat outside this many times its default (or not a positive number, as a damaged
    // store can hold) is held at the nearest end, or at the default, so no store can make a
    // machine that cannot move or cannot stop.
    static constexpr float kMinFactor = 0.5f;
    static constexpr float kMaxFactor = 2.0f;
    static constexpr float kKmhPerMps = 3.6f;

    float topSpeed = 0.0f;    // metres per second
    float motorScale = 1.0f;  // x CarController.maxAccel
    float brakeScale = 1.0f;  // x CarController.maxBrake and braking_on_the_go
    float steerScale = 1.0f;  // x CarController.maxSteer

    // The stat over its display default, held within [kMinFactor, kMaxFactor]; 1 for a value
    // that is not a positive finite number.
    static float factor(float stored, float displayDefault);
    // Vehicle index 0 ... 5 (its keys end in index + 1); throws std::out_of_range for another.
    static UpgradeTuning of(const eng::PrefsStore& prefs, int vehicle);
};

}  // namespace game
