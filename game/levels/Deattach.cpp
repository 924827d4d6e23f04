// Detaches this object from its parent after a moment, keeping its place in the world.
#include "game/levels/Deattach.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void Deattach::Start() {
    schedule("DeaattachKrnaa", 2.0f);
}

void Deattach::DeaattachKrnaa() {
    transform().detach();
}

void Deattach::reflect(eng::Reflector& r) {
    r.op("DeaattachKrnaa", &Deattach::DeaattachKrnaa);
}

}  // namespace game
