// Front/rear switch.
#include "game/vehicle/Frontbacktractor.hpp"

#include "engine/scene/Reflector.hpp"
#include "game/vehicle/FrontArrow.hpp"
#include "game/vehicle/RearArron.hpp"
#include "game/vehicle/RequiredPart.hpp"

namespace game {

// A joystick hidden only through a hidden parent counts as hidden: the rear arm is chosen
// and the joystick's own flag set, so it appears once its parent does.
void Frontbacktractor::Changecontrol() {
    FrontArrow& front = requiredPart<FrontArrow>(*Tractor, "Frontbacktractor.Tractor");
    RearArron& back = requiredPart<RearArron>(*Tractor, "Frontbacktractor.Tractor");
    const bool rear = !Joystick->activeInHierarchy();
    front.setEnabled(!rear);
    back.setEnabled(rear);
    Joystick->setActive(rear);
}

void Frontbacktractor::reflect(eng::Reflector& r) {
    r.field("Tractor", &Frontbacktractor::Tractor, {.required = true})
        .field("Joystick", &Frontbacktractor::Joystick, {.required = true});
    r.op("Changecontrol", &Frontbacktractor::Changecontrol);
}

}  // namespace game
