// The counting target of LevelManager8's level: the first snow piece completes it.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class TriggerScript8 : public eng::Script {
public:
    static constexpr const char* TypeName = "TriggerScript8";

    int snowmoved = 0;  // kept for the scene; nothing reads it

    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
