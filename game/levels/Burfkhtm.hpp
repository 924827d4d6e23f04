// Removes this object from the scene 7 s of game time after it starts.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class Burfkhtm : public eng::Script {
public:
    static constexpr const char* TypeName = "Burfkhtm";

    void Start() override;
    void removeSelf();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
