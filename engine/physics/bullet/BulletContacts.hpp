// Turns the contacts of a physics step into script callbacks. It keeps the pairs of
// colliders that touch, sorted, compares them with the previous step's, and delivers
// trigger enter, stay and exit and collision enter, in that order and, within each, in
// collider order (creation order), so a run replays the same way every time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsWorld.hpp"

class btDispatcher;
class btPersistentManifold;

namespace eng {

class BulletCollider;

class BulletContacts {
public:
    using Kind = ContactKind;

    explicit BulletContacts(ContactSink& sink) : sink_(sink) {}

    // After each step: reads every contact manifold and queues this step's callbacks.
    void collect(btDispatcher& dispatcher);
    // Then: runs the queued callbacks. Callbacks may hide, remove or add anything.
    void deliver();
    // A collider is being destroyed: its pairs end without callbacks.
    void forget(const BulletCollider& collider);

private:
    // Lower collider id, higher id and whether a trigger is involved, in one sortable number.
    using Key = std::uint64_t;
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // the object of its rigid body, if any
    };
    struct Touch {  // one manifold's pair this step, a the lower id
        Key key;
        const btPersistentManifold* manifold;
        bool swapped;  // a is the manifold's body 1
    };
    struct Pair {  // a pair that touched in the previous step
        Key key;
        Side sideA, sideB;
    };
    struct Event {
        Kind kind;
        Key key;
        Side a, b;
    };

    static bool isTrigger(Key key) { return key & 1; }
    // Drops the pairs of the colliders forgotten since the last step, in one pass.
    void dropForgotten();
    // The shortest contact distance of a manifold; negative when the shapes overlap.
    static float nearest(const btPersistentManifold& m);
    static Side sideOf(const BulletCollider& c);
    // The two colliders of a touch, lower id first.
    static std::pair<const BulletCollider*, const BulletCollider*> collidersOf(const Touch& t);
    void deliverTo(Kind kind, const Side& self, const Side& other);

    ContactSink& sink_;
    std::vector<Touch> touches_;
    std::vector<Pair> pairs_, nextPairs_;  // sorted by key
    std::vector<Event> events_;
    // Ids of destroyed colliders whose pairs are still listed: a world tearing down many
    // touching colliders pays one pass over the pairs, not one per collider.
    std::vector<std::uint32_t> forgotten_;
};

}  // namespace eng
