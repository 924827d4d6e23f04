// Level 0's zones: the truck's and the excavator's flags follow them in and out.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript1 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript1";

    int colvalue = 0;  // kept for the scene; nothing reads it

    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
