// Removes this object after its 7 s of game time; a scheduled call, so hiding the object
// does not cancel it, and a pause holds it.
#include "game/levels/Burfkhtm.hpp"

#include "engine/core/Scene.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void Burfkhtm::Start() {
    schedule("removeSelf", 7.0f);
}

void Burfkhtm::removeSelf() {
    scene().remove(object());
}

void Burfkhtm::reflect(eng::Reflector& r) {
    r.op("removeSelf", &Burfkhtm::removeSelf);
}

}  // namespace game
