// The truck's target of levels 6, 10, 14 and 19: stops the truck and goes away.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript6 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript6";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
