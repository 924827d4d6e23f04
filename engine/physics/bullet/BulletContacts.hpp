// Turns the contacts of a physics step into script callbacks. It keeps the pairs of
// colliders that touch, compares them with the previous step's, and delivers trigger enter,
// stay and exit and collision enter, in that order and, within each, in collider order.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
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
    void collect(btDispatcher& dispatcher, std::uint64_t step);
    // Then: runs the queued callbacks. Callbacks may hide, remove or add anything.
    void deliver();
    // A collider is being destroyed: its pairs end without callbacks.
    void forget(const BulletCollider& collider);
    std::size_t pairCount() const { return pairs_.size(); }

private:
    struct Key {
        std::uint32_t low, high;
        bool trigger;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()((std::uint64_t(k.low) << 32 | k.high) * 2 + k.trigger);
        }
    };
    struct Side {
        Ref<Collider> collider;
        Ref<SceneObject> bodyObject;  // the object of its rigid body, if any
    };
    struct Pair {
        const BulletCollider* a;
        const BulletCollider* b;
        Side sideA, sideB;
        std::uint64_t since;
        std::uint64_t seen;
    };
    struct Event {
        Kind kind;
        Key key;
        Side a, b;
    };

    void touch(BulletCollider& a, BulletCollider& b, float distance, std::uint64_t step);
    static Side sideOf(const BulletCollider& c);
    void deliverTo(Kind kind, const Side& self, const Side& other);
    void callScripts(SceneObject& target, Kind kind, Collider& other);

    Runtime& runtime_;
    std::unordered_map<Key, Pair, KeyHash> pairs_;
    std::vector<Event> events_;
};

}  // namespace eng
