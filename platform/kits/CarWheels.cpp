/*
 * Walks the object tree under a car to gather its wheels, then decides from their positions in the
 * car's own space which ones steer. The result is built afresh on each call and holds plain
 * pointers to the colliders, so use it at once rather than keep it.
 */
#include "platform/kits/CarWheels.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/RigidBody.hpp"
#include "engine/physics/WheelCollider.hpp"

namespace platform {

namespace {

void collect(eng::SceneObject& o, std::vector<CarWheel>& out) {
    // A switched-off object hides its whole subtree, so its children are not visited.
    if (!o.activeSelf()) return;
    for (eng::WheelCollider* w : o.getComponents<eng::WheelCollider>())
        if (w->enabled()) out.push_back({w, false});
    for (eng::SceneObject* c : o.transform().children()) collect(*c, out);
}

bool ahead(const eng::Transform& car, const CarWheel& w) {
    // The small margin keeps a wheel level with the origin from counting as ahead.
    return car.inverseTransformPoint(w.collider->transform().position()).z > 0.01f;
}

}  // namespace

std::vector<CarWheel> carWheels(eng::SceneObject& car) {
    std::vector<CarWheel> wheels;
    collect(car, wheels);
    const eng::Transform& t = car.transform();
    const bool anyAhead = std::any_of(wheels.begin(), wheels.end(), [&](const CarWheel& w) { return ahead(t, w); });
    for (CarWheel& w : wheels) w.steers = !anyAhead || ahead(t, w);
    return wheels;
}

float forwardSpeed(eng::SceneObject& car) {
    const eng::RigidBody* body = car.getComponentInParent<eng::RigidBody>();
    return body ? glm::dot(body->velocity(), car.transform().forward()) : 0.0f;
}

}  // namespace platform
