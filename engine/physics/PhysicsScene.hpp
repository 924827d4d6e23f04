// The physics world as the runtime and the components see it: a link per rigid body and per
// collider, filed under the back end's handles, that reads the scene before each fixed step
// and hands the changes to the back end (Bullet), writes the moved bodies and the wheels'
// results back after it, and turns the step's contacts, which come back by handle, into
// callbacks through the sink. The back end keeps nothing of the scene; this is where
// handles meet components.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/physics/PhysicsBackend.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace eng {

class BodyLink;
class ColliderLink;
class SceneObject;

class PhysicsScene : public PhysicsWorld {
public:
    PhysicsScene(ContactSink& contacts, std::unique_ptr<PhysicsBackend> backend);
    ~PhysicsScene() override;

    // --- component hooks (onAttached / onDetaching) ---------------------------------------
    BodyId addBody(RigidBody& body) override;
    void removeBody(RigidBody& body) override;
    ColliderId addCollider(Collider& collider) override;
    void removeCollider(Collider& collider) override;

    BodyAccess* bodies() override { return backend_.get(); }
    std::vector<TouchingPair> touching() const override;

    // Runtime, once per fixed step after every FixedUpdate.
    void step(float dt) override;
    void sceneUnloaded() override;

    PhysicsBackend& backend() const { return *backend_; }
    std::uint64_t stepCount() const { return steps_; }

    // --- for the links --------------------------------------------------------------------
    BodyLink* body(BodyId id) const { return bodyLinks_.get(id); }
    // The colliders on `object` and below it look for their nearest body again at the next
    // step: only theirs can have changed.
    void bodiesChanged(SceneObject& object);

private:
    // Who a contact's handles stand for: the collider, and the object of the body it was on.
    // Refs, so they go null when those are destroyed, as the delivery expects; kept when the
    // record leaves (the pair's last callbacks of the step may still name it), and no longer
    // matching once the back end gives the slot to another record.
    template <class Id, class T>
    class Refs {
    public:
        void set(Id id, T* item) {
            if (id.index >= slots_.size()) slots_.resize(id.index + 1);
            slots_[id.index] = Slot{id.generation, Ref<T>(item)};
        }
        T* get(Id id) const {
            if (!id || id.index >= slots_.size() || slots_[id.index].generation != id.generation) return nullptr;
            return slots_[id.index].ref.get();
        }

    private:
        struct Slot {
            std::uint32_t generation = 0;
            Ref<T> ref;
        };
        std::vector<Slot> slots_;
    };

    // Closes the holes removals left, once they are half the list.
    template <class T>
    static void closeHoles(std::vector<std::unique_ptr<T>>& list, std::size_t& holes);
    void deliver();
    void deliverTo(ContactKind kind, ColliderId self, BodyId selfBody, ColliderId other);

    ContactSink& sink_;
    std::unique_ptr<PhysicsBackend> backend_;
    // Links in creation order (scene order for a loaded scene), so steps are replayable; a
    // removed link leaves a hole (each link knows its slot).
    std::vector<std::unique_ptr<BodyLink>> bodies_;
    std::vector<std::unique_ptr<ColliderLink>> colliders_;
    std::size_t bodyHoles_ = 0, colliderHoles_ = 0;
    IdTable<BodyId, BodyLink> bodyLinks_;
    IdTable<ColliderId, ColliderLink> colliderLinks_;
    Refs<ColliderId, Collider> colliderRefs_;
    Refs<BodyId, SceneObject> bodyObjects_;
    std::vector<ColliderLink*> holdersScratch_;  // reused by removeBody
    std::uint32_t nextColliderOrder_ = 1;
    std::uint64_t steps_ = 0;
};

}  // namespace eng
