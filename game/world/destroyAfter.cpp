// Timed removal.
#include "game/world/destroyAfter.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"
#include "engine/time/Time.hpp"

namespace game {

void destroyAfter::Update() {
    timer += time().deltaTime();
    // Tested after the frame's time is added, so a destroyTime of 0 removes the object on its
    // first Update.
    if (timer >= destroyTime) scene().remove(object());
}

void destroyAfter::reflect(eng::Reflector& r) {
    r.field("destroyTime", &destroyAfter::destroyTime);
    r.field("timer", &destroyAfter::timer);
}

}  // namespace game
