// Who may touch whom, as Bullet broadphase groups and masks, and the tags that tell what a
// Bullet collision object stands for. Pairs that could never raise a callback or push
// anything (static against static, kinematic against static) are never even tested.
#pragma once

namespace eng::filter {

enum Group : int {
    Static = 1,          // collider with no body
    Dynamic = 2,         // simulated body
    Kinematic = 4,       // body that follows its transform
    StaticTrigger = 8,   // trigger volume with no body
    BodyTrigger = 16,    // trigger volume moving with a body
    All = 31,
};

inline constexpr int maskOf(int group) {
    switch (group) {
    case Static: return Dynamic | BodyTrigger;
    case Dynamic: return All;
    case Kinematic: return Dynamic | StaticTrigger | BodyTrigger;
    case StaticTrigger: return Dynamic | Kinematic | BodyTrigger;
    case BodyTrigger: return All;
    default: return 0;
    }
}

// btCollisionObject::getUserIndex(): what getUserPointer() points at.
enum Owner : int {
    None = 0,
    BodyOwner = 1,      // a BulletBody (its shape is a compound of collider children)
    ColliderOwner = 2,  // a BulletCollider with an object of its own (static or trigger)
};

}  // namespace eng::filter
