// Hides its own object 8 s of game time after it starts: a camera wanted only for the first
// moments of a scene. Frozen game time delays it.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class CamOff : public eng::Script {
public:
    static constexpr const char* TypeName = "CamOff";

    void Start() override;
    void Off();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
