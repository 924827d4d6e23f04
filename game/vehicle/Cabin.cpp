// Cab doors and windows.
#include "game/vehicle/Cabin.hpp"

#include "engine/core/Math.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"
#include "game/vehicle/Hydraulics.hpp"

namespace game {

namespace {
constexpr float kDoorVolume = 0.7f;

// One door or window as pointers to Cabin's members, so the same loops serve all four. The field
// text is the part's reflected name, which the guarded calls pass along.
struct HingedPart {
    const char* field;
    eng::Ref<eng::SceneObject> Cabin::*part;
    eng::KeyCode Cabin::*key;
    float Cabin::*angle;
    glm::quat Cabin::*target;
    // True when the next press turns the part by plus its angle, false when by minus.
    bool Cabin::*flag;
};
// Presses are taken in this order ...
constexpr HingedPart kParts[] = {
    {"Door_Left", &Cabin::Door_Left, &Cabin::keyLeftDoor, &Cabin::angelFB_LeftDoor, &Cabin::tRotationLeft_Door, &Cabin::a},
    {"Door_Right", &Cabin::Door_Right, &Cabin::keyRightDoor, &Cabin::angelFB_RightDoor, &Cabin::tRotationRight_Door, &Cabin::b},
    {"Window_Left", &Cabin::Window_Left, &Cabin::keyLeftWindow, &Cabin::angelFB_LeftWindow, &Cabin::tRotationLeft_Window, &Cabin::c},
    {"Window_Right", &Cabin::Window_Right, &Cabin::keyRightWindow, &Cabin::angelFB_RightWindow, &Cabin::tRotationRight_Window, &Cabin::d},
};
// ... and the parts eased in this one.
constexpr int kEaseOrder[] = {1, 0, 3, 2};
}  // namespace

// Each target starts as the part's current local rotation, so presses turn it relative to the pose
// it has here. This overwrites any target set earlier through reflection.
void Cabin::Start() {
    for (const HingedPart& p : kParts)
        guard_.run(*this, p.field, [&] { this->*p.target = (this->*p.part)->transform().localRotation(); });
    sound_Door = ownAudio(*this, "sound_Door");
}

// Presses change only the targets; the easing loop then moves the parts, so a press already counts
// in its own frame.
void Cabin::Update() {
    const eng::VirtualInput& in = input();
    for (const HingedPart& p : kParts) {
        if (!in.getKeyDown(this->*p.key)) continue;
        bool& forward = this->*p.flag;
        const float angle = forward ? this->*p.angle : -(this->*p.angle);
        // Builds on the previous target, not on the part's pose in mid-swing, so quick presses do
        // not add up errors. With an angle of 90, one press adds 90 degrees about the up axis and
        // the next takes them off again.
        this->*p.target = this->*p.target * eng::math::angleAxis(angle, eng::math::kUp);
        forward = !forward;
        guard_.run(*this, "sound_Door", [&] { sound_Door->playOneShot(doorS, kDoorVolume); });
    }
    const float dt = time().deltaTime();
    // Every part is eased each frame, pressed or not. The indices pick right door, left door,
    // right window, left window; a part added to kParts also needs its index in kEaseOrder, or its
    // target would change without the part moving.
    for (int i : kEaseOrder) {
        const HingedPart& p = kParts[i];
        guard_.run(*this, p.field, [&] { easeToward(*(this->*p.part), this->*p.target, smooth, dt); });
    }
}

void Cabin::reflect(eng::Reflector& r) {
    r.field("Door_Left", &Cabin::Door_Left, {.required = true});
    r.field("Door_Right", &Cabin::Door_Right, {.required = true});
    r.field("Window_Left", &Cabin::Window_Left, {.required = true});
    r.field("Window_Right", &Cabin::Window_Right, {.required = true});
    r.field("keyLeftDoor", &Cabin::keyLeftDoor);
    r.field("keyRightDoor", &Cabin::keyRightDoor);
    r.field("keyLeftWindow", &Cabin::keyLeftWindow);
    r.field("keyRightWindow", &Cabin::keyRightWindow);
    r.field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor);
    r.field("angelFB_RightDoor", &Cabin::angelFB_RightDoor);
    r.field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow);
    r.field("angelFB_RightWindow", &Cabin::angelFB_RightWindow);
    r.field("tRotationLeft_Door", &Cabin::tRotationLeft_Door);
    r.field("tRotationRight_Door", &Cabin::tRotationRight_Door);
    r.field("tRotationLeft_Window", &Cabin::tRotationLeft_Window);
    r.field("tRotationRight_Window", &Cabin::tRotationRight_Window);
    // Start leaves these four flags alone, so one set to false makes that part's first press turn
    // by minus its angle.
    r.field("a", &Cabin::a);
    r.field("b", &Cabin::b);
    r.field("c", &Cabin::c);
    r.field("d", &Cabin::d);
    r.field("smooth", &Cabin::smooth);
    r.field("sound_Door", &Cabin::sound_Door);
    r.field("doorS", &Cabin::doorS);
}

}  // namespace game
