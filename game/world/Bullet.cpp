// Projectile flight.
#include "game/world/Bullet.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Transform.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace game {

void Bullet::Start() { startTime = static_cast<float>(time().realtimeSinceStartup()); }

void Bullet::Update() {
    // Age is tested before moving, and the return keeps a removed bullet from taking another step.
    if (time().realtimeSinceStartup() - startTime >= kLifeSeconds) {
        scene().remove(object());
        return;
    }
    // At normal game speed, 0.8 units per second for 2 s carries it about 1.6 units.
    transform().translate({0.0f, 0.0f, kSpeed * time().deltaTime()});
}

void Bullet::reflect(eng::Reflector& r) { r.field("startTime", &Bullet::startTime); }

}  // namespace game
