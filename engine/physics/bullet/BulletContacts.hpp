// Turns the contacts of a physics step into callbacks, by handle. It keeps the pairs of
// colliders that touch, sorted, compares them with the previous step's, and lists trigger
// enter, stay and exit and collision enter, in that order and, within each, in collider
// order (creation order), so a run replays the same way every time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsBackend.hpp"

class btDispatcher;
class btPersistentManifold;

namespace eng {

class BulletCollider;

class BulletContacts {
public:
    using Kind = ContactKind;

    // After each step: reads every contact manifold and lists this step's callbacks.
    void collect(btDispatcher& dispatcher);
    const std::vector<ContactEvent>& events() const { return events_; }
    // The pairs touching after the last step, with where they meet; a forgotten collider's
    // pairs may still be listed until the next step (their handles no longer resolve).
    std::vector<TouchingIds> touching() const;
    // A collider is being destroyed: its pairs end without callbacks.
    void forget(const BulletCollider& collider);

private:
    // Lower collider id, higher id and whether a trigger is involved, in one sortable number.
    using Key = std::uint64_t;
    struct Side {
        ColliderId collider;
        BodyId body;  // the body it belonged to when the pair began
    };
    struct Touch {  // one manifold's pair this step, a the lower id
        Key key;
        const btPersistentManifold* manifold;
        bool swapped;  // a is the manifold's body 1
    };
    struct Pair {  // a pair that touched in the previous step
        Key key;
        Side sideA, sideB;
        glm::vec3 point{0.0f};  // where they met, for a debug view
    };
    struct Event {
        Kind kind;
        Key key;
        Side a, b;
    };
    void add(Kind kind, Key key, const Side& a, const Side& b) { pending_.push_back(Event{kind, key, a, b}); }

    static bool isTrigger(Key key) { return key & 1; }
    // Drops the pairs of the colliders forgotten since the last step, in one pass.
    void dropForgotten();
    // The shortest contact distance of a manifold; negative when the shapes overlap.
    static float nearest(const btPersistentManifold& m);
    // Midway between the two shapes at the manifold's deepest point, world space.
    static glm::vec3 meetingPoint(const btPersistentManifold& m);
    static Side sideOf(const BulletCollider& c);
    // The two colliders of a touch, lower id first.
    static std::pair<const BulletCollider*, const BulletCollider*> collidersOf(const Touch& t);

    std::vector<Touch> touches_;
    std::vector<Pair> pairs_, nextPairs_;  // sorted by key
    std::vector<Event> pending_;
    std::vector<ContactEvent> events_;
    // Ids of destroyed colliders whose pairs are still listed: a world tearing down many
    // touching colliders pays one pass over the pairs, not one per collider.
    std::vector<std::uint32_t> forgotten_;
};

}  // namespace eng
