// The truck's target of levels 2, 3, 11 and 15: stops the truck and goes away.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript3 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript3";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
