// Feeds the "Horizontal" and "Vertical" input axes, every physics step, to the traffic kit's
// car mover on the same object: one throttle axis serves as accelerator and foot brake.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"
#include "platform/kits/CarMover.hpp"

namespace eng {
class Reflector;
}

namespace game {

class CarControl : public eng::Script {
public:
    static constexpr const char* TypeName = "CarControl";

    eng::Ref<platform::CarMover> m_Car;  // found on this object when the script is attached

    void onAttached() override;
    void FixedUpdate() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
