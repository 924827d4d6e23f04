// An inert marker component: scenes carry it on some arrows; it has no fields and does nothing.
#pragma once

#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class arrowoff : public eng::Script {
public:
    static constexpr const char* TypeName = "arrowoff";

    static void reflect(eng::Reflector& r);
};

}  // namespace game
