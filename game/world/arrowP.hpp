// Authored under a parent (a guide arrow placed on a vehicle, say) but meant to stay put:
// detaches itself when it starts, keeping its world position and rotation.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class arrowP : public eng::Script {
public:
    static constexpr const char* TypeName = "arrowP";

    void Start() override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
