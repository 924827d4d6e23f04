// The truck's target of LevelManager9's level: raises its flag and goes away.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript9 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript9";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
