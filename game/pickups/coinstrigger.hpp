// A pickup's trigger volume. What it is comes from its own object's tag: a "coin" hands its
// count and flight to the heads-up coin (Coinsanimation), a "diamond" counts itself, both
// vanish; a "reachtop" marker counts a coin itself, cancels a pending flight and stays.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class coinstrigger : public eng::Script {
public:
    static constexpr const char* TypeName = "coinstrigger";

    // Whatever entered is not looked at: only the pickup's own tag matters.
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
