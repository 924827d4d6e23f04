/*
 * Takes the car mover from its own object on attach, then passes it the current steering and
 * throttle in each physics step.
 */
#include "game/vehicle/CarControl.hpp"

#include "engine/core/SceneHost.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void CarControl::onAttached() {
    m_Car = object().getComponent<platform::CarMover>();
    // The handle carries this label, so using it without a mover can say which part is absent.
    m_Car.setOrigin(host().origins(), "CarControl.m_Car (a CarMover on its own object)");
}

void CarControl::FixedUpdate() {
    const eng::VirtualInput& in = input();
    const float steering = in.getAxis("Horizontal");
    const float throttle = in.getAxis("Vertical");
    m_Car->move(throttle, throttle, 0.0f, steering);
}

void CarControl::reflect(eng::Reflector& r) { r.field("m_Car", &CarControl::m_Car); }

}  // namespace game
