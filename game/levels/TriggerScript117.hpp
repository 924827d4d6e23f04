// The zones of LevelManager117's level: the truck's and the excavator's arrival.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript117 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript117";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
