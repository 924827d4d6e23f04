// The grab.
#include "game/vehicle/Ticks.hpp"

#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

// Flags, not counters: two opencrane calls before the next Update give one step. With several
// grabs, the first one to update clears the flag and takes the step alone.
bool Ticks::open = false;
bool Ticks::close = false;

void Ticks::Start() {
    myRotation = target_Ticks->transform().localEulerAngles();
    Exasound->setActive(false);
}

// Shows the sound object at once but leaves the turning to Update. The object stays shown until
// ExaSoundlose is called.
void Ticks::opencrane() {
    open = true;
    Exasound->setActive(true);
}

void Ticks::closecrane() {
    close = true;
    Exasound->setActive(true);
}

// Doesn't withdraw a request: a step already asked for is still taken.
void Ticks::ExaSoundlose() { Exasound->setActive(false); }

void Ticks::Update() {
    const eng::VirtualInput& in = input();
    // A request is consumed before the sound is touched, so a missing sound cannot make a
    // single button call turn the grab every frame.
    if (open) {
        open = false;
        Ticksup();
        soundR->audioF->setPitch(kWorkingPitch);
    } else if (in.getKeyUp(KeyFOR)) {
        // Reached only when no opening was requested, so a key release can't undo the working
        // pitch that an opening step set just before.
        soundR->audioF->setPitch(kRestPitch);
    }
    // Tested apart from opening: with both requested in one frame, the grab steps forward, then
    // back.
    if (close) {
        close = false;
        Ticksdowen();
        soundR->audioF->setPitch(kWorkingPitch);
    } else if (in.getKeyUp(KeyBAK)) {
        soundR->audioF->setPitch(kRestPitch);
    }
}

// Runs after the turning step so that the ram is aimed at the grab's new position.
void Ticks::LateUpdate() { aimRam(Piston1A, Piston2A); }

void Ticks::Ticksup() { turnPart(*target_Ticks, myRotation, myRotAxis, speed * time().deltaTime(), minValue, maxValue); }
// Same step with the sign turned: a speed of 20 over 0.05 s gives -1 degree.
void Ticks::Ticksdowen() { turnPart(*target_Ticks, myRotation, myRotAxis, -speed * time().deltaTime(), minValue, maxValue); }

void Ticks::reflect(eng::Reflector& r) {
    r.field("Piston1A", &Ticks::Piston1A);
    r.field("Piston2A", &Ticks::Piston2A);
    r.field("KeyFOR", &Ticks::KeyFOR);
    r.field("KeyAB", &Ticks::KeyAB);
    r.field("KeyBAK", &Ticks::KeyBAK);
    r.field("speed", &Ticks::speed);
    r.field("minValue", &Ticks::minValue);
    r.field("maxValue", &Ticks::maxValue);
    r.field("myRotation", &Ticks::myRotation);
    rotAxisField(r, "myRotAxis", &Ticks::myRotAxis);
    r.field("target_Ticks", &Ticks::target_Ticks, {.required = true});
    r.field("soundR", &Ticks::soundR, {.required = true});
    r.field("Exasound", &Ticks::Exasound, {.required = true});
    r.field("Openbtn", &Ticks::Openbtn);
    r.field("Closebtn", &Ticks::Closebtn);
    r.field("Truck", &Ticks::Truck);
    r.op("opencrane", &Ticks::opencrane);
    r.op("closecrane", &Ticks::closecrane);
    r.op("ExaSoundlose", &Ticks::ExaSoundlose);
    // Registered as statics with the same false they are defined with.
    r.staticField("open", &Ticks::open, false);
    r.staticField("close", &Ticks::close, false);
}

}  // namespace game
