// Front/rear switch.
#include "game/vehicle/Frontbacktractor.hpp"

#include <stdexcept>
#include <string>

#include "engine/scene/Reflector.hpp"
#include "game/vehicle/FrontArrow.hpp"
#include "game/vehicle/RearArron.hpp"

namespace game {

namespace {
template <class T>
T& armOf(const eng::SceneObject& tractor) {
    if (T* t = tractor.getComponent<T>()) return *t;
    throw std::runtime_error("Frontbacktractor.Tractor '" + tractor.path() + "' has no " + T::TypeName);
}
}  // namespace

// A joystick hidden only through a hidden parent counts as hidden: the rear arm is chosen
// and the joystick's own flag set, so it appears once its parent does.
void Frontbacktractor::Changecontrol() {
    FrontArrow& front = armOf<FrontArrow>(*Tractor);
    RearArron& back = armOf<RearArron>(*Tractor);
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
