// The victory effect, placed where the level wants it.
#include "game/levels/VictoryShow.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/scene/Reflector.hpp"

namespace game {

// Publishes itself through the static instance, then on request activates the effect object and
// moves it to the marker's position and rotation.
void VictoryShow::Start() {
    instance = this;
}

void VictoryShow::ShowShoro() {
    victory->setActive(true);
    const eng::Transform& at = pos->transform();
    victory->transform().setPositionAndRotation(at.position(), at.rotation());
}

void VictoryShow::reflect(eng::Reflector& r) {
    // ShowShoro dereferences both references without a test, which is why they are marked
    // required.
    r.field("victory", &VictoryShow::victory, {.required = true});
    r.field("pos", &VictoryShow::pos, {.required = true});
    r.op("ShowShoro", &VictoryShow::ShowShoro);
    r.staticField("instance", &VictoryShow::instance);
}

}  // namespace game
