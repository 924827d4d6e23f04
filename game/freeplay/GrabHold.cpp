// Holding the grab's keys.
#include "game/freeplay/GrabHold.hpp"

#include "engine/input/VirtualInput.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

void GrabHold::Update() {
    // A grab that is not mounted takes no requests: they would wait and move it once mounted.
    Ticks& grab = *Grab;
    if (!grab.isActiveAndEnabled()) return;
    const eng::VirtualInput& in = input();
    if (in.getKey(OpenKey)) grab.opencrane();
    if (in.getKey(CloseKey)) grab.closecrane();
    if ((in.getKeyUp(OpenKey) || in.getKeyUp(CloseKey)) && !in.getKey(OpenKey) && !in.getKey(CloseKey)) grab.ExaSoundlose();
}

void GrabHold::reflect(eng::Reflector& r) {
    r.field("Grab", &GrabHold::Grab, {.required = true});
    r.field("OpenKey", &GrabHold::OpenKey);
    r.field("CloseKey", &GrabHold::CloseKey);
}

}  // namespace game
