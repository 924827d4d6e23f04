// The vehicle panel of the tractor and the truck. Only the engine state the tool selector
// reads is here so far; the panel's switches, lights and indicators join it later.
#pragma once

#include "engine/core/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class Appliances_control : public eng::Script {
public:
    static constexpr const char* TypeName = "Appliances_control";

    bool Tractor_C_Bool = true;  // true while the tractor's engine is off

    static void reflect(eng::Reflector& r);
};

}  // namespace game
