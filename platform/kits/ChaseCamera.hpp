// Chase camera rig of the car-physics kit: stays behind and above the followed vehicle and
// looks at it. The level scripts show and hide the rig; the game installs the follow source.
// JSON: {"type": "ChaseCamera", "target": "/Truck", "distance": 8, "height": 3,
//        "lookHeight": 1, "followSpeed": 5}
//   followSpeed  how fast the rig closes on its place, per second; 0 snaps every frame
#pragma once

#include "engine/runtime/Script.hpp"
#include "platform/kits/FollowTarget.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class ChaseCamera : public eng::Script {
public:
    static constexpr const char* TypeName = "ChaseCamera";

    float distance = 8.0f;
    float height = 3.0f;
    float lookHeight = 1.0f;
    float followSpeed = 5.0f;

    eng::Ref<eng::SceneObject> target;
    // Installed by the game; when set it names the followed object instead of `target`.
    TargetSource targetSource;

    void OnEnable() override;
    void LateUpdate() override;
    static void reflect(eng::Reflector& r);

private:
    bool placed_ = false;
};

}  // namespace platform
