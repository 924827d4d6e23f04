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

class btDispatcher;

namespace eng {

class Runtime;
class BulletCollider;

class BulletContacts {
public:
    enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };

    explicit BulletContacts(Runtime& runtime) : runtime_(runtime) {}

    // After each step: reads every contact manifold and queues this step's callbacks.
    void collect(btDispatcher& dispatcher);
    // Then: runs the queued callbacks. Callbacks may hide, remove or add anything.
    void deliver();
    // A collider is being destroyed: its pairs end without callbacks.
    void forget(const BulletCollider& collider);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    // Lower collider id, higher id and whether a trigger is involved, in one sortable number.
    using Key = std::uint64_t;
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // the object of its rigid body, if any
    };
    struct Touch {  // one manifold's pair this step
        Key key;
        const BulletCollider* a;
        const BulletCollider* b;
        float nearest;  // shortest contact distance; negative when overlapping
    };
    struct Pair {  // a pair that touched in the previous step
        Key key;
        const BulletCollider* a;
        const BulletCollider* b;
        Side sideA, sideB;
    };
    struct Event {
        Kind kind;
        Key key;
        Side a, b;
    };

    static bool isTrigger(Key key) { return key & 1; }
    static Side sideOf(const BulletCollider& c);
    void deliverTo(Kind kind, const Side& self, const Side& other);
    void callScripts(SceneObject& target, Kind kind, Collider& other);

    Runtime& runtime_;
    std::vector<Touch> touches_;
    std::vector<Pair> pairs_, nextPairs_;  // sorted by key
    std::vector<Event> events_;
};

}  // namespace eng
