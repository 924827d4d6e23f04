// An inert component some vehicles carry: it holds one scene reference and does nothing.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class braking : public eng::Script {
public:
    static constexpr const char* TypeName = "braking";

    eng::Ref<eng::SceneObject> V1;  // wired, unused

    static void reflect(eng::Reflector& r);
};

}  // namespace game
