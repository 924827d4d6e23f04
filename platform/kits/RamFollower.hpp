// Keeps a modelled hydraulic ram joined where no vehicle script aims it (the excavator's
// boom, dipper and bucket rams): sits on the ram's cylinder half and, after every frame,
// turns the cylinder to face its rod's pin and the rod to face the cylinder's, each keeping
// its own up as the up reference (as the tractor's and the truck's scripts aim theirs). Each
// half hangs from the part it is pinned to, so the pair follows the joints between them.
// JSON: {"type": "RamFollower", "rod": "../Boom/BoomRamRod"}
//   rod   the ram's other half; empty: nothing is aimed
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace platform {

class RamFollower : public eng::Script {
public:
    static constexpr const char* TypeName = "RamFollower";

    eng::Ref<eng::SceneObject> rod;

    void LateUpdate() override;
    static void reflect(eng::Reflector& r);
};

}  // namespace platform
