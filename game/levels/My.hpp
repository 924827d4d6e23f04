// Freezes this object's rigid body once a counting target ("Gamecomplete") touches it.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class My : public eng::Script {
public:
    static constexpr const char* TypeName = "My";

    void OnTriggerEnter(eng::Collider& other) override;

    static void reflect(eng::Reflector& r);
};

}  // namespace game
