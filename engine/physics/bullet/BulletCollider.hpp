// The back end's record of one collider. Where it lives is the components' side's choice:
// a child shape of its body's compound, a wheel of its body's vehicle, a ghost object of its
// own when it is a trigger (with or without a body), or a static object with no body.
#pragma once

#include <cstdint>
#include <memory>

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>

#include "engine/physics/PhysicsBackend.hpp"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class BulletWorld;
class BulletBody;

class BulletCollider {
public:
    BulletCollider(BulletWorld& world, ColliderShape shape, std::uint32_t order);
    ~BulletCollider();
    BulletCollider(const BulletCollider&) = delete;
    BulletCollider& operator=(const BulletCollider&) = delete;

    ColliderId id() const { return id_; }
    // Creation order; pairs and callbacks are sorted by it.
    std::uint32_t order() const { return order_; }
    ColliderHome home() const { return home_; }
    // The body it belongs to (none when static), as contacts report it.
    BodyId body() const { return body_; }
    void setBody(BodyId body) { body_ = body; }

    bool setShape(const glm::vec3& dims);
    void setHeightField(const HeightFieldShape& shape);
    void heightsChanged();
    void enterHome(ColliderHome home, BulletBody* body);
    void leaveHome();
    void placeOwn(const btTransform& t, bool shapeChanged);
    void placeInBody(const btTransform& t, bool shapeChanged);

    // --- as a member of its body -----------------------------------------------------------
    // Pose in the body's centre-of-mass frame, and the shape (nullptr for a wheel).
    const btTransform& placement() const { return placement_; }
    btCollisionShape* shape() const { return shape_.get(); }
    // A wheel's set-up and inputs for this step, and the rpm it last reported.
    WheelInput wheel;
    float rpm = 0.0f;

    // The collider behind a Bullet collision object (and, for a body's compound, its child).
    static BulletCollider* from(const btCollisionObject* object, int childIndex);
    // Its creation order alone, read from the collision object itself where it can be (0
    // for none): the contact scan runs this for every manifold of every step.
    static std::uint32_t orderFrom(const btCollisionObject* object, int childIndex);

private:
    BulletWorld& world_;
    const ColliderShape shapeKind_;
    ColliderId id_;
    std::uint32_t order_;
    ColliderHome home_ = ColliderHome::None;
    BodyId body_;
    BulletBody* homeBody_ = nullptr;
    friend class BulletWorld;

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> own_;
    btTransform placement_;
    glm::vec3 builtDims_{-1.0f};
};

}  // namespace eng
