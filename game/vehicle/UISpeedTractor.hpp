// The tractor's speed gauge. The wheel drive reports every frame and physics step to the
// static ShowSpeed(speed, min, max), which maps the speed, clamped to [min, max], linearly
// onto an angle from `minSpeed` (117.7 degrees, at min) to `maxSpeed` (-83.3 degrees, at max):
// those two statics are the gauge's end angles, not the range of the last call. The gauge that
// started last (`thisSpeed`) turns its needle, when the scene gives one, to that angle about
// its local z.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class UISpeedTractor : public eng::Script {
public:
    static constexpr const char* TypeName = "UISpeedTractor";
    static constexpr float kAngleAtMin = 117.7f;
    static constexpr float kAngleAtMax = -83.3f;

    eng::Ref<eng::SceneObject> needle;  // optional: turned about its local z
    float speed = 0.0f;                 // the last speed reported, world units per second
    float angle = kAngleAtMin;          // the last angle, degrees

    static inline eng::Ref<UISpeedTractor> thisSpeed;
    static inline float minSpeed = kAngleAtMin;  // the angle shown at the bottom of the range
    static inline float maxSpeed = kAngleAtMax;  // the angle shown at the top

    void Start() override;

    // Returns the angle, for checks; callers ignore it.
    static float ShowSpeed(float speed, float min, float max);

    static void reflect(eng::Reflector& r);
};

}  // namespace game
