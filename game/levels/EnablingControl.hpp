// Hands a scripted car to its driving AI 2.5 s after the player's truck drives in.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
class SceneObject;
}  // namespace eng

namespace game {

class EnablingControl : public eng::Script {
public:
    static constexpr const char* TypeName = "EnablingControl";

    eng::Ref<eng::SceneObject> controlling;  // the car whose driving AI is switched on

    void OnTriggerEnter(eng::Collider& other) override;
    void ControlOnHojaaa();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
