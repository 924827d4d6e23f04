// Swings a walker's modelled legs and arms from how fast the walker moves, so a worker on a
// guide path walks instead of gliding: every frame the object's ground speed (its position
// change over the frame, y ignored) advances a stride phase, and the legs turn about their
// hip pins by +-`swing` degrees in turn, the arms opposite by half that. A walker that stops
// lets its limbs settle back to hanging straight.
// JSON: {"type": "LegSwing", "legL": "./LegL", "legR": "./LegR", "armL": "./ArmL", "armR": "./ArmR",
//        "stride": 1.4, "swing": 28}
//   legL, legR, armL, armR   the limbs, each pinned at its hip or shoulder (any may be empty)
//   stride                   metres walked per full cycle of both legs
//   swing                    the legs' greatest turn either way, degrees
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class LegSwing : public eng::Script {
public:
    static constexpr const char* TypeName = "LegSwing";

    eng::Ref<eng::SceneObject> legL, legR, armL, armR;
    float stride = 1.4f;
    float swing = 28.0f;

    void Start() override;
    void Update() override;
    static void reflect(eng::Reflector& r);

    // State: the stride phase (radians) and how far the limbs swing now (0 .. 1).
    float phase = 0.0f;
    float amount = 0.0f;

private:
    glm::vec3 last_{0.0f};
};

}  // namespace platform
