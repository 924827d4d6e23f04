// A yard machine's switching.
#include "game/freeplay/YardMachine.hpp"

#include "engine/core/Transform.hpp"
#include "engine/physics/WheelCollider.hpp"
#include "engine/scene/Reflector.hpp"
#include "game/freeplay/GrabHold.hpp"
#include "game/vehicle/BoomRotation.hpp"
#include "game/vehicle/BucketRotation.hpp"
#include "game/vehicle/CabRotation.hpp"
#include "game/vehicle/CarController.hpp"
#include "game/vehicle/FrontBucket.hpp"
#include "game/vehicle/FrontLift.hpp"
#include "game/vehicle/Ticks.hpp"
#include "game/vehicle/dipperRotation.hpp"

namespace game {

namespace {

// The fold runs the lambda once for each type in Parts, then the same list is applied to every
// child, so a script at any depth is switched.
template <class... Parts>
void switchBelow(eng::SceneObject& o, bool on) {
    (..., [&] {
        for (Parts* p : o.getComponents<Parts>()) p->setEnabled(on);
    }());
    for (eng::SceneObject* c : o.transform().children()) switchBelow<Parts...>(*c, on);
}

}  // namespace

// The vehicle panel switches the tractor's and the truck's own controls with their engines;
// these are the ones it leaves alone.
void YardMachine::setOperated(bool on) {
    switchBelow<CabRotation, BoomRotation, dipperRotation, BucketRotation, FrontBucket, FrontLift, Ticks, GrabHold>(object(), on);
    if (Engine == EngineKind::None)
        for (CarController* d : object().getComponents<CarController>()) d->setEnabled(on);
    // Parked last, after the drive of a machine without a panel engine is off and can no longer
    // set torques.
    if (!on) park();
}

void YardMachine::park() {
    for (CarController* d : object().getComponents<CarController>()) {
        for (auto& w : d->WColBack) {
            w->motorTorque = 0.0f;
            // maxBrake is read at each parking, so once MachineTuning has scaled it, the upgraded
            // brake holds the machine.
            w->brakeTorque = d->maxBrake;
        }
        // The front wheels lose only their motor torque; holding the machine is left to the rear
        // brakes.
        for (auto& w : d->WColForward) w->motorTorque = 0.0f;
    }
}

void YardMachine::reflect(eng::Reflector& r) {
    // These strings are the values a scene may give for Engine, so renaming one breaks scenes that
    // use it.
    r.enumField("Engine", &YardMachine::Engine,
                {{"None", EngineKind::None}, {"Tractor", EngineKind::Tractor}, {"Truck", EngineKind::Truck}});
    r.field("View", &YardMachine::View, {.required = true});
    r.field("Controls", &YardMachine::Controls);
    r.field("EngineSound", &YardMachine::EngineSound);
}

}  // namespace game
