// Detaches this object from its parent 2 s after it starts, leaving it where it stands.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class Deattach : public eng::Script {
public:
    static constexpr const char* TypeName = "Deattach";

    void Start() override;
    void DeaattachKrnaa();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
