// The zones of levels 4, 8, 12 and 17: the flags follow the vehicles in and out.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript4 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript4";

    int colvalue = 0;  // kept for the scene; nothing reads it

    void OnTriggerStay(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
