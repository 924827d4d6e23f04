// Smooth follow camera of the standard kind: after every frame it stands `distance` behind
// its target along the target's heading and `height` above it, swinging round and rising or
// sinking with damping, and looks at the target. Frozen game time holds it still.
// JSON: {"type": "SmoothFollow", "target": "/Truck", "distance": 10, "height": 5,
//        "heightDamping": 2, "rotationDamping": 3}
//   distance, height               world units behind and above the target
//   heightDamping, rotationDamping how fast height and heading close in, per second
//                                  (0 never closes in)
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class SmoothFollow : public eng::Script {
public:
    static constexpr const char* TypeName = "SmoothFollow";

    eng::Ref<eng::SceneObject> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;

    void LateUpdate() override;
    static void reflect(eng::Reflector& r);
};

}  // namespace platform
