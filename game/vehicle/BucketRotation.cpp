// Bucket: joint rule, dump at the rolled-out end, and the switch to driving at the truck.
#include "game/vehicle/BucketRotation.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/store/PrefsStore.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/ArmJoint.hpp"
#include "game/progress/PrefKeys.hpp"

namespace game {

// Clears the truck contact that an earlier run may have left in the store; MudActive is not
// touched here.
void BucketRotation::Start() { write(prefs(), keys::Triggered, 0); }

void BucketRotation::Update() {
    const ArmChannels ch = channels_.read(prefs());
    // Same order as runJoint, written out because the dump hangs on the first direction's result.
    // The two directions need opposite signs of x1, so at most one of them turns the bucket in a
    // frame.
    const float dt = time().deltaTime();
    // The first direction ("x1" < 0) rolls the bucket out; landing at that end dumps.
    if (runJointDirection(transform(), joints::bucket, joints::bucket.first, ch, dt, *ExcavatorSound).snapped)
        dumpCheck();
    restTest(ch, *ExcavatorSound);
    runJointDirection(transform(), joints::bucket, joints::bucket.second, ch, dt, *ExcavatorSound);
}

void BucketRotation::dumpCheck() {
    eng::PrefsStore& store = prefs();
    // Holding the stick out snaps the bucket again and again: from 301 a 0.02 s frame steps 25 *
    // 0.02 = 0.5 degrees to 300.5, still within 297 to 303, and it is set back to 301. This test,
    // with the 0 written below, keeps that to one dump per load.
    if (read(store, keys::MudActive) != 1) return;
    if (read(store, keys::Triggered) == 1) {
        eng::log::info("IsMudPicked");
        MudOnTruck->setActive(true);
        write(store, keys::VehicleSwitch, 1);
        Path->setActive(true);
        EndPoint->setActive(true);
    }
    // Reached with or without the truck contact, so a load tipped elsewhere also leaves the
    // bucket, but without moving VehicleSwitch.
    MudImage->setActive(false);
    eng::log::info("full out");
    dustParticles->setActive(true);
    startSequence("Delay", Delay());
    write(store, keys::MudActive, 0);
}

// Second half of a dump: MudActive stays 0 while the dust shows, then becomes 2.
eng::Sequence BucketRotation::Delay() {
    co_await eng::wait(2.0);
    dustParticles->setActive(false);
    write(prefs(), keys::MudActive, 2);
    // Ends every other pending wait: the first dump's wait settles the load for all of them.
    stopSequences("Delay");
}

// Touching the truck's volume, not dumping, is what swaps the joystick view for the driving view.
// The 1 stored here is what dumpCheck later reads to count a dump as landing on the truck.
void BucketRotation::OnTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag("MudDetection")) return;
    eng::log::info("Pre Detect");
    write(prefs(), keys::Triggered, 1);
    eng::log::info("Pre Detect");
    MudOnTruck->setActive(true);
    JoyStick->setActive(false);
    MainCamera->setActive(true);
    JoysticCamera->setActive(false);
    DrivingCanvas->setActive(true);
}

// All ten references are required because the methods above use them without a null test.
void BucketRotation::reflect(eng::Reflector& r) {
    r.field("ExcavatorSound", &BucketRotation::ExcavatorSound, {.required = true});
    r.field("MudImage", &BucketRotation::MudImage, {.required = true});
    r.field("dustParticles", &BucketRotation::dustParticles, {.required = true});
    r.field("MudOnTruck", &BucketRotation::MudOnTruck, {.required = true});
    r.field("Path", &BucketRotation::Path, {.required = true});
    r.field("EndPoint", &BucketRotation::EndPoint, {.required = true});
    r.field("DrivingCanvas", &BucketRotation::DrivingCanvas, {.required = true});
    r.field("JoyStick", &BucketRotation::JoyStick, {.required = true});
    r.field("JoysticCamera", &BucketRotation::JoysticCamera, {.required = true});
    r.field("MainCamera", &BucketRotation::MainCamera, {.required = true});
}

}  // namespace game
