// The tractor's front/rear switch: keeps one of its two arm controls on, the front loader
// (FrontArrow) or the rear digging arm (RearArron), and shows the rear arm's joystick only
// while the rear arm is worked. The joystick's visibility is the state itself.
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/runtime/Script.hpp"

namespace eng {
class Reflector;
}

namespace game {

class Frontbacktractor : public eng::Script {
public:
    static constexpr const char* TypeName = "Frontbacktractor";

    eng::Ref<eng::SceneObject> Tractor;   // carries FrontArrow and RearArron
    eng::Ref<eng::SceneObject> Joystick;  // the rear arm's on-screen joystick

    // Button handler: flips between the front arm (joystick hidden) and the rear arm.
    void Changecontrol();

    static void reflect(eng::Reflector& r);
};

}  // namespace game
